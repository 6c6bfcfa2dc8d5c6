// The request store: one list per instant-messaging account under a plain
// settings key, oldest first, surviving a restart.
#include "common/InvitationManager.h"
#include "platform/store/SettingsStore.h"
#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

namespace qzv::test {
namespace {

// Builds a friend request when group is empty, otherwise a request to join that group. The fields
// depend on the arguments alone, so a second call with the same ones gives an equal entity to
// compare with or to remove by.
ApplyEntity request(const char* applicant, const char* receiver, const char* group = "") {
  ApplyEntity entity;
  entity.applicantUsername = applicant;
  entity.receiverUsername = receiver;
  entity.reason = std::string(applicant) + " 请求添加你为好友";
  entity.style = *group ? ApplyEntity::joinApplication : ApplyEntity::friendRequest;
  entity.groupId = group;
  entity.groupSubject = *group ? "周末徒步" : "";
  return entity;
}

// Reduces a list to its names in stored order. A missing list and an empty one both give no names,
// so tests that care about the difference check the optional itself.
std::vector<std::string> applicants(const std::optional<std::vector<ApplyEntity>>& list) {
  std::vector<std::string> names;
  if (list)
    for (const ApplyEntity& entity : *list) names.push_back(entity.applicantUsername);
  return names;
}

TEST(InvitationManagerTest, TheFirstRequestMakesAOneEntryList) {
  TestApp client;
  InvitationManager& store = client->shared<InvitationManager>();
  // An account with no stored requests has no list at all, rather than an empty one.
  EXPECT_FALSE(store.applyEmtitiesWithloginUser("qzv10001"));
  ASSERT_TRUE(store.addInvitation(request("qzv10002", "qzv10001"), "qzv10001"));
  EXPECT_EQ(applicants(store.applyEmtitiesWithloginUser("qzv10001")), std::vector<std::string>{"qzv10002"});
  // A plain key: no prefixed setting of that name exists.
  EXPECT_FALSE(client->shared<SettingsStore>().has("qzv10001"));
  EXPECT_TRUE(client->shared<SettingsStore>().plainArchive("qzv10001"));
}

TEST(InvitationManagerTest, RemovingTakesOnlyTheMatchingStoredRequest) {
  TestApp client;
  InvitationManager& store = client->shared<InvitationManager>();
  store.addInvitation(request("qzv10002", "qzv10001"), "qzv10001");
  store.addInvitation(request("qzv10003", "qzv10001"), "qzv10001");
  // Same applicant and receiver as the entry before; the group is what sets it apart, so a match
  // by names alone would remove too much.
  store.addInvitation(request("qzv10003", "qzv10001", "g-1"), "qzv10001");

  struct Case {
    const char* what;
    ApplyEntity removed;
    std::vector<std::string> left;
  };
  // The cases run on one store, so their order matters: each expected list is what the earlier
  // removals left. The first two match nothing and leave all three entries.
  const std::vector<Case> cases = {
      {"another group id", request("qzv10002", "qzv10001", "g-9"), {"qzv10002", "qzv10003", "qzv10003"}},
      {"another receiver", request("qzv10002", "qzv10009"), {"qzv10002", "qzv10003", "qzv10003"}},
      {"the friend request of B", request("qzv10003", "qzv10001"), {"qzv10002", "qzv10003"}},
      {"A's", request("qzv10002", "qzv10001"), {"qzv10003"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // True is also the answer when no entry matched, so the result does not tell whether something
    // was removed.
    ASSERT_TRUE(store.removeInvitation(c.removed, "qzv10001"));
    EXPECT_EQ(applicants(store.applyEmtitiesWithloginUser("qzv10001")), c.left);
  }
  // Two entries shared this applicant; the group id proves that the friend request went and the
  // join request stayed.
  EXPECT_EQ(store.applyEmtitiesWithloginUser("qzv10001")->at(0).groupId, "g-1");
}

TEST(InvitationManagerTest, AccountsKeepSeparateListsAndNothingIsWrittenWithoutOne) {
  TestApp client;
  InvitationManager& store = client->shared<InvitationManager>();
  store.addInvitation(request("qzv10002", "qzv10001"), "qzv10001");
  store.addInvitation(request("qzv10003", "qzv10004"), "qzv10004");
  // An empty account name is refused on adding, and reading with it below finds no list.
  EXPECT_FALSE(store.addInvitation(request("qzv10005", ""), ""));
  EXPECT_EQ(applicants(store.applyEmtitiesWithloginUser("qzv10001")), std::vector<std::string>{"qzv10002"});
  EXPECT_EQ(applicants(store.applyEmtitiesWithloginUser("qzv10004")), std::vector<std::string>{"qzv10003"});
  EXPECT_FALSE(store.applyEmtitiesWithloginUser(""));
}

TEST(InvitationManagerTest, AStoredListSurvivesARestartWithEveryField) {
  TestApp client;
  ApplyEntity group = request("qzv10003", "qzv10001", "g-1");
  // The nicknames are set on this entry alone, so the list holds both filled and empty fields
  // across the restart.
  group.applicantNick = "阿禾";
  group.receiverNick = "小青";
  client->shared<InvitationManager>().addInvitation(request("qzv10002", "qzv10001"), "qzv10001");
  client->shared<InvitationManager>().addInvitation(group, "qzv10001");
  client.restart();
  // The store is fetched again after the restart, so the entries must come from what was saved.
  auto list = client->shared<InvitationManager>().applyEmtitiesWithloginUser("qzv10001");
  ASSERT_TRUE(list);
  ASSERT_EQ(list->size(), 2u);
  // Whole entities are compared, and their places show that the older request still comes first.
  EXPECT_EQ((*list)[0], request("qzv10002", "qzv10001"));
  EXPECT_EQ((*list)[1], group);
}

}  // namespace
}  // namespace qzv::test
