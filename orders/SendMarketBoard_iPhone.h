// "订单发货": the seller ships a paid order of physical goods. The logistics
// companies are fetched through the shared OrderModel each time the board
// is about to appear; the company at the last turned wheel row is taken and
// shown in "#type" (an empty list leaves it alone). "#type" opens the
// company wheel under a bar with "确定", which takes the turned row;
// leaving the wheel another way changes nothing. "commit" sends the
// trimmed tracking number of "#number" with the company's id under the
// loading tip: a blank number shows "订单号不能为空！", no company
// "请选择物流公司！", and a commit while one is in flight sends nothing. A
// "result" below 1 shows "发货失败"; 1 or more clears the model's loaded
// flag and pops; a refusal shows its "msgdetail".
//
// Made for one order; owned by its stack. Main-loop thread only.
#pragma once

#include "platform/api/ApiMessage.h"
#include "platform/core/Json.h"
#include "platform/ui/board/Board.h"

#include <memory>
#include <string>

namespace qzv {

class OrderModel;
class WheelPanel;
class WheelPicker;

class SendMarketBoard_iPhone : public Board {
 public:
  static constexpr std::string_view declaredClass = "SendMarketBoard_iPhone";
  SendMarketBoard_iPhone(Application& app, std::string orderNum);

  const std::string& orderNum() const { return orderNum_; }
  const Json& logisticsArray() const { return logisticsArray_; }
  int logisticsSelected() const { return logisticsSelected_; }
  // The chosen company; null while none is known.
  const Json& logistics() const { return logistics_; }

 protected:
  void load() override;
  void createViews() override;
  void willAppear() override;
  void willDisappear() override;

 private:
  void companiesArrived(const ApiReply& reply);
  void take(int row);
  void openChooser();
  void closeChooser();
  void commit();
  void shipped(const ApiReply& reply);

  std::string orderNum_;
  OrderModel* orderModel_ = nullptr;
  Json logisticsArray_ = Json::array();
  int logisticsSelected_ = 0;
  Json logistics_;
  std::shared_ptr<WheelPicker> wheel_;
  std::shared_ptr<WheelPanel> panel_;
  ApiMessagePtr shipping_;
};

}  // namespace qzv
