/*
 * Signs a member in before the test body starts, so requests go out as that member's, and strips
 * the system values from what was sent.
 */
#include "tests/support/MemberTestApp.h"

#include "accounts/CurrentUserStore.h"

#include <gtest/gtest.h>

namespace qzv::test {

MemberTestApp::MemberTestApp() { signIn(10001); }

void MemberTestApp::signIn(long long id) {
  EXPECT_TRUE(app().shared<CurrentUserStore>().replace({{"user_id", id}, {"user_nick", "小青"}}));
}

Fields MemberTestApp::lastBusinessFields() {
  if (server().requests().empty()) return {};
  const auto& fields = server().last().fields;
  // Ten fields give the last three; fewer than seven give none.
  return fields.size() < 7 ? Fields{} : Fields(fields.begin() + 7, fields.end());
}

}  // namespace qzv::test
