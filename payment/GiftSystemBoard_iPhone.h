// The gift catalogue ("礼物") for giving to one member: gifts three to a
// row, five a page, optionally of one category; every appearance starts
// again from page 1 under the loading tip. A tap opens the quantity popup;
// its commit gives that many of the gift to the receiver and shows
// "赠送成功！" or the server's "msgdetail". The right button opens the
// category list for the same receiver. A failure shows "网络错误！".
//
// Owned by its stack. Main-loop thread only.
#pragma once

#include "common/Pager.h"
#include "payment/PopDelegate.h"
#include "platform/ui/board/Board.h"

#include <memory>
#include <optional>
#include <string>

namespace qzv {

class GiftModel;
class ListView;

class GiftSystemBoard_iPhone : public Board, public PopDelegate {
 public:
  static constexpr std::string_view declaredClass = "GiftSystemBoard_iPhone";
  static constexpr int pageSize = 5;

  explicit GiftSystemBoard_iPhone(Application& app);

  // The receiver's "user_id"; required for giving.
  void setReceiveId(std::string receiveId) { receiveId_ = std::move(receiveId); }
  // The category shown; the whole catalogue without one.
  void setCid(std::string cid) { cid_ = std::move(cid); }

  void commitGiftInfo(const Json& info) override;
  void cancelGiftPop() override;

 protected:
  void load() override;
  void createViews() override;
  void deleteViews() override;
  void willAppear() override;
  void rightTouched() override;

 private:
  ApiMessagePtr ask(int page);
  void pageRead(const ApiReply& reply);
  void tapped(ViewSignal& signal);

  GiftModel* giftModel_ = nullptr;
  std::string receiveId_;
  std::optional<std::string> cid_;
  Pager pager_;
  std::shared_ptr<ListView> list_;
};

}  // namespace qzv
