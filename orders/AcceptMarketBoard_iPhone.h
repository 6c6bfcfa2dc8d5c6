// "确认收货评价": the buyer confirms that a shipped order arrived with a star
// score and a review, in one call ("qzv.confirm.eval.add") through the
// shared OrderModel. The summary shows the order's product thumbnail, name,
// "￥%@x%@" price and quantity and "下单日期：%@". Star n ("one" to "five")
// sets the score n and fills stars 1 to n. The right bar button sends,
// checking in order: a send in flight ignores the tap; no star
// "请选择分数"; a blank review "内容不能为空"; fewer than 10 UTF-16 units
// after trimming "内容不能少于10个字". A "result" of 1 or more pops the
// board; below 1, a failure or a cancel shows "发送失败！", a refusal its
// "msgdetail", and the buyer may send again. Every settled reply clears
// the model's loaded flag.
//
// Made for one order (its OrderRecord); owned by its stack. Main-loop
// thread only.
#pragma once

#include "platform/core/Json.h"
#include "platform/ui/board/Board.h"

#include <string>

namespace qzv {

class OrderModel;

class AcceptMarketBoard_iPhone : public Board {
 public:
  static constexpr std::string_view declaredClass = "AcceptMarketBoard_iPhone";
  static constexpr std::size_t shortestReview = 10;

  AcceptMarketBoard_iPhone(Application& app, Json dict);

  const Json& dict() const { return dict_; }
  const std::string& score() const { return score_; }
  bool isSending() const { return isSending_; }

 protected:
  void load() override;
  void createViews() override;
  void willAppear() override;
  void willDisappear() override;
  void rightTouched() override;

 private:
  void star(int count);
  void reviewed(const ApiReply& reply);

  Json dict_;
  std::string score_ = "0";
  bool isSending_ = false;
  OrderModel* orderModel_ = nullptr;
};

}  // namespace qzv
