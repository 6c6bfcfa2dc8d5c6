#include "tests/payment/PaymentScreens.h"

#include "accounts/CurrentUserStore.h"
#include "app/Subsystems.h"
#include "platform/sdk/PaymentOrderFields.h"
#include "platform/ui/cell/TemplateCell.h"
#include "platform/ui/list/ListView.h"
#include "tests/payment/TestKeys.h"
#include "tests/support/ApiHarness.h"

namespace qzv::test {

PaymentScreens::PaymentScreens() {
  registerSubsystems(app());
  EXPECT_TRUE(app().shared<CurrentUserStore>().replace({{"user_id", 10001}, {"user_nick", "小青"}}));
  server.answerJson("qzv.alipay.item.get",
                    success({{"alipayConfig",
                              {{"Partner", "2088000000000001"},
                               {"PrivateKey", TestKey::ofBits(1024).base64()},
                               {"NotifyUrl", "http://127.0.0.1/pay/notify"}}}}));
  server.answerJson("qzv.payway.item.get", success({{"payWayArray", payWays()}}));
  answerBalance("100.00");
  // The order lists below and after a checkout load an empty page.
  server.answerJson("qzv.order.item.search", success({{"orderArray", Json::array()}}));
}

Json PaymentScreens::payWays() {
  auto way = [](int id, const char* name) {
    return Json{{"way_id", id}, {"way_name", name}, {"way_img", "http://127.0.0.1/images/pay/" + std::to_string(id) + ".png"}};
  };
  return Json::array({way(1, "余额支付"), way(2, "支付宝钱包"), way(3, "微信支付")});
}

void PaymentScreens::answerBalance(const Json& price) {
  server.answerJson("qzv.wallet.total.get", success({{"walletTotal", {{"price", price}}}}));
}

std::vector<std::string> PaymentScreens::wayRows() {
  std::vector<std::string> names;
  ListView* list = screen.list("#list");
  if (!list) return names;
  for (std::size_t i = 0; i < list->total(); ++i)
    if (const Json* way = member(list->item(i).data, "payWay")) names.push_back(textAt(*way, "way_name"));
  return names;
}

bool PaymentScreens::tapWay(const std::string& way) {
  ListView* list = screen.list("#list");
  if (!list) return false;
  for (std::size_t i = 0; i < list->total(); ++i) {
    const Json* record = member(list->item(i).data, "payWay");
    TemplateCell* cell = list->cellAt(i);
    if (!cell || !record || textAt(*record, "way_name") != way) continue;
    const Rect frame = cell->frameInWindow();
    screen.tapAt({frame.x + frame.width / 2, frame.y + frame.height / 2});
    return true;
  }
  return false;
}

std::map<std::string, std::string> PaymentScreens::lastOrderFields() const {
  if (devices.payment.orders.empty()) return {};
  return PaymentOrderFields::read(devices.payment.orders.back().orderString).value_or(std::map<std::string, std::string>{});
}

}  // namespace qzv::test
