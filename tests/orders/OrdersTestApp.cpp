#include "tests/orders/OrdersTestApp.h"

#include "accounts/CurrentUserStore.h"

#include <gtest/gtest.h>

namespace qzv::test {

OrdersTestApp::OrdersTestApp() {
  EXPECT_TRUE(app().shared<CurrentUserStore>().replace({{"user_id", 10001}, {"user_nick", "小青"}}));
}

void OrdersTestApp::settleOrFail(const ApiMessagePtr& message) {
  ASSERT_TRUE(message);
  ASSERT_TRUE(settle(*message)) << message->name() << " did not settle";
}

Fields OrdersTestApp::lastBusinessFields() {
  if (server().requests().empty()) return {};
  const auto& fields = server().last().fields;
  return fields.size() < 7 ? Fields{} : Fields(fields.begin() + 7, fields.end());
}

Json envelope(const std::string& msg, Json more) {
  Json body = {{"msgInfo", {{"msg", msg}, {"msgdetail", msg == "Success" ? "成功" : "操作失败，请稍后再试"}}}};
  if (more.is_object()) body.update(more);
  return body;
}

}  // namespace qzv::test
