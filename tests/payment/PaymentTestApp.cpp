#include "tests/payment/PaymentTestApp.h"

#include "accounts/CurrentUserStore.h"

#include <gtest/gtest.h>

namespace qzv::test {

PaymentTestApp::PaymentTestApp() { signIn(10001); }

void PaymentTestApp::signIn(long long id) {
  EXPECT_TRUE(app().shared<CurrentUserStore>().replace({{"user_id", id}, {"user_nick", "小青"}}));
}

void PaymentTestApp::settleOrFail(const ApiMessagePtr& message) {
  ASSERT_TRUE(message);
  ASSERT_TRUE(settle(*message)) << message->name() << " did not settle";
}

Fields PaymentTestApp::lastBusinessFields() {
  if (server().requests().empty()) return {};
  const auto& fields = server().last().fields;
  return fields.size() < 7 ? Fields{} : Fields(fields.begin() + 7, fields.end());
}

}  // namespace qzv::test
