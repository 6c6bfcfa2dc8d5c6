/*
 * Prepares a signed-in client for order tests, with helpers to settle a message and read its
 * request.
 */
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

// Seven or fewer fields give an empty result; nine give the last two.
Fields OrdersTestApp::lastBusinessFields() {
  if (server().requests().empty()) return {};
  const auto& fields = server().last().fields;
  return fields.size() < 7 ? Fields{} : Fields(fields.begin() + 7, fields.end());
}

}  // namespace qzv::test
