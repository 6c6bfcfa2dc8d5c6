/*
 * Checks how a group record is read when its fields arrive as numbers, as text, as null or not at
 * all. Each test wraps JSON in a reader and compares the typed answers, such as the fee in cents,
 * the role and the switch. Bad or missing values must give a neutral answer, such as unpaid, off
 * or no role, instead of an error.
 */
#include "social/GroupRecord.h"

#include <gtest/gtest.h>

namespace qzv::test {
namespace {

TEST(GroupRecordTest, OnlyAFeeAboveZeroMakesAPaidGroup) {
  struct Case {
    std::string label;
    Json record;
    bool paid;
    long long cents;
  };
  // A fee below zero reads as 0 cents and not as -300. The smallest paid fee is one cent, and 12.5
  // gives 1250.
  const std::vector<Case> cases = {
      {"number 0", {{"group_price", 0}}, false, 0},
      {"text 0.00", {{"group_price", "0.00"}}, false, 0},
      {"text 0", {{"group_price", "0"}}, false, 0},
      {"missing", Json::object(), false, 0},
      {"not a number", {{"group_price", "abc"}}, false, 0},
      {"null", {{"group_price", nullptr}}, false, 0},
      {"negative", {{"group_price", "-3"}}, false, 0},
      {"one cent", {{"group_price", "0.01"}}, true, 1},
      {"12.50 as a number", {{"group_price", 12.5}}, true, 1250},
      {"paid with approval", {{"group_price", "5"}, {"group_app", 1}}, true, 500},
  };
  for (const auto& row : cases) {
    SCOPED_TRACE(row.label);
    GroupRecord group(row.record);
    EXPECT_EQ(group.isPaid(), row.paid);
    EXPECT_EQ(group.fee().cents(), row.cents);
  }
}

TEST(GroupRecordTest, OwnerRoleSwitchAndStatusReadNumbersAndTextAlike) {
  const Json byNumber = {{"user", {{"user_id", 12}}}, {"group_role", 2}, {"group_show", 1},
                         {"group_status", {{"status_id", 4}}}, {"group_app", 1}};
  const Json byText = {{"user", {{"user_id", "12"}}}, {"group_role", "2"}, {"group_show", "1"},
                       {"group_status", {{"status_id", "4"}}}, {"group_app", "1"}};
  for (const Json* record : {&byNumber, &byText}) {
    GroupRecord group(*record);
    EXPECT_TRUE(group.isOwnedBy("12"));
    // "1" is the start of "12", so this fails if ids are compared by prefix; an empty id owns
    // nothing.
    EXPECT_FALSE(group.isOwnedBy("1"));
    EXPECT_FALSE(group.isOwnedBy(""));
    EXPECT_EQ(group.role(), GroupRole::admin);
    EXPECT_TRUE(group.messageSwitchOn());
    EXPECT_TRUE(group.isClosed());
    EXPECT_TRUE(group.needsApproval());
  }
}

TEST(GroupRecordTest, TheSwitchIsOnFromOne) {
  struct Case {
    Json show;
    bool on;
  };
  // The value 2 shows that the switch is a threshold and not a test for exactly 1.
  for (const auto& row : std::vector<Case>{{0, false}, {1, true}, {2, true}, {nullptr, false}, {"x", false}}) {
    SCOPED_TRACE(toJsonText(row.show));
    Json record = {{"group_show", row.show}};
    EXPECT_EQ(GroupRecord(record).messageSwitchOn(), row.on);
  }
  EXPECT_FALSE(GroupRecord(Json::object()).messageSwitchOn());
}

TEST(GroupRecordTest, RolesOutsideOneToFourAndNullRecordsReadNothing) {
  // 0 and 5 lie just outside the valid range on either side; the last value is null.
  for (const Json& role : {Json(0), Json(5), Json("x"), Json()}) {
    Json record = {{"group_role", role}};
    EXPECT_FALSE(GroupRecord(record).role().has_value()) << toJsonText(role);
  }
  Json none;
  // A null record can still be asked: its id is empty text and its member list is empty.
  GroupRecord missing(none);
  EXPECT_FALSE(missing.exists());
  EXPECT_EQ(missing.id(), "");
  EXPECT_FALSE(missing.isClosed());
  EXPECT_TRUE(missing.members().empty());
}

}  // namespace
}  // namespace qzv::test
