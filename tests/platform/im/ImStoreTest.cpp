/*
 * Checks the message store against real database files in fresh temporary folders. Most tests
 * write through one ImStore and read back through the same one; the reopening, import and damage
 * tests close a store, or go round it, so that what they read must come from the file. The helpers
 * build messages whose sender, read state and text follow from the id and conversation, which lets
 * expectations be lists of ids. The last test goes through a client of ImTestBed instead and
 * covers moving an earlier database in and loading lists after a restart.
 */
#include "platform/im/ImDatabase.h"
#include "platform/im/ImStore.h"
#include "tests/platform/im/ImTestBed.h"

#include <gtest/gtest.h>

#include <limits>

namespace qzv::test {
namespace {

const ImConversationId withBob = ImConversationId::withUser(ImUserName("bob"));
const ImConversationId withCarol = ImConversationId::withUser(ImUserName("carol"));
// The time bound of messagesBefore() is exclusive, so the largest value lets every timestamp used
// here through and asks for the newest page.
constexpr std::int64_t later = std::numeric_limits<std::int64_t>::max();

// The key of bob's message `id` in the conversation with him.
ImMessageKey bobs(const std::string& id) { return ImMessageKey{withBob, ImUserName("bob"), ImMessageId(id)}; }

// An incoming message comes from the conversation's partner and starts unread; an outgoing one
// comes from alice and starts read, so unread counts depend on `incoming`. In a group the partner
// is the group's id, not a user, so callers there must set `from` themselves.
ImMessage textMessage(const std::string& id, const ImConversationId& conversation, std::int64_t timestamp,
                      bool incoming = true) {
  ImMessage message;
  message.id = ImMessageId(id);
  message.from = incoming ? ImUserName(conversation.partner()) : ImUserName("alice");
  message.conversation = conversation;
  message.timestamp = timestamp;
  message.isRead = !incoming;
  message.deliveryState = ImDeliveryState::delivered;
  message.bodies.push_back(ImMessageBody::makeText("text " + id));
  return message;
}

// Keeps the order of the messages, so comparing with a list of ids checks the sorting as well as
// the selection.
std::vector<std::string> idsOf(const std::vector<ImMessagePtr>& messages) {
  std::vector<std::string> ids;
  for (const auto& message : messages) ids.push_back(message->id.text());
  return ids;
}

// Both ends are included: range(26, 45) is the twenty ids m26 to m45.
std::vector<std::string> range(int first, int last) {
  std::vector<std::string> ids;
  for (int i = first; i <= last; ++i) ids.push_back("m" + std::to_string(i));
  return ids;
}

TEST(ImStoreTest, OlderMessagesComeTwentyAtATimeOldestFirst) {
  TempDir folder;
  ImStore store(folder.path());
  for (int i = 1; i <= 45; ++i) {
    ASSERT_TRUE(store.addMessage(textMessage("m" + std::to_string(i), withBob, i * 1000)));
  }
  // The newest timestamp of all, in another conversation: it would end the first page if the query
  // did not filter by conversation.
  store.addMessage(textMessage("other", withCarol, 99'000));

  // Each page's oldest timestamp is the bound for the next. m26 has 26000, which excludes m26
  // itself and makes m25 the last of the second page; the bound 6000 then leaves m1 to m5, and
  // 1000 leaves nothing.
  auto newest = store.messagesBefore(withBob, 20, later);
  EXPECT_EQ(idsOf(newest), range(26, 45));
  auto before = store.messagesBefore(withBob, 20, newest.front()->timestamp);
  EXPECT_EQ(idsOf(before), range(6, 25));
  auto oldest = store.messagesBefore(withBob, 20, before.front()->timestamp);
  EXPECT_EQ(idsOf(oldest), range(1, 5));
  EXPECT_TRUE(store.messagesBefore(withBob, 20, oldest.front()->timestamp).empty());
  // Messages of one millisecond keep the order they were stored in.
  store.addMessage(textMessage("tie-a", withCarol, 5));
  store.addMessage(textMessage("tie-b", withCarol, 5));
  EXPECT_EQ(idsOf(store.messagesBefore(withCarol, 2, 6)), (std::vector<std::string>{"tie-a", "tie-b"}));
}

TEST(ImStoreTest, ConversationsStatesAndExtensionsSurviveReopening) {
  TempDir folder;
  {
    // The inner scope destroys this store before the second one opens the folder, so the
    // expectations below read what reached the file.
    ImStore store(folder.path());
    store.addMessage(textMessage("a", withBob, 1000));
    store.addMessage(textMessage("b", withBob, 2000));
    store.addMessage(textMessage("c", withBob, 3000, false));
    store.addConversation(withCarol);
    EXPECT_FALSE(store.addMessage(textMessage("a", withBob, 4000)));  // a sender's id is stored once
    store.updateExtension(bobs("b"), Json{{"isPlayed", true}});
    // Same id, sender and conversation as the stored "c", but with a new state and time;
    // updateDelivery() has to carry over both, as the checks for failed and 3500 show.
    ImMessage failed = textMessage("c", withBob, 3500, false);
    failed.deliveryState = ImDeliveryState::failed;
    store.updateDelivery(failed);
    store.setReadAcked(bobs("a"));
  }
  ImStore store(folder.path());
  auto bob = store.conversation(withBob);
  // "a" and "b" are counted; "c" is outgoing and stored as read. Acknowledging "a" with
  // setReadAcked() does not lower the count.
  EXPECT_EQ(bob.unreadCount, 2u);
  ASSERT_TRUE(bob.latestMessage);
  EXPECT_EQ(bob.latestMessage->id.text(), "c");
  EXPECT_EQ(bob.latestMessage->deliveryState, ImDeliveryState::failed);
  EXPECT_EQ(bob.latestMessage->timestamp, 3500);
  EXPECT_EQ(store.message(bobs("b"))->ext(), (Json{{"isPlayed", true}}));
  EXPECT_TRUE(store.message(bobs("a"))->isReadAcked);
  // A conversation added without messages is still listed, with a null latest message.
  EXPECT_EQ(store.conversation(withCarol).latestMessage, nullptr);
  EXPECT_EQ(store.conversations().size(), 2u);
  EXPECT_EQ(store.markAllRead(withBob), 2);
  EXPECT_EQ(store.conversation(withBob).unreadCount, 0u);
}

TEST(ImStoreTest, AnIdIsUniqueWithinItsConversationAndSenderOnly) {
  TempDir folder;
  ImStore store(folder.path());
  const ImConversationId group = ImConversationId::withGroup(ImGroupId("g1"));
  // Every message gets the id "x", so only sender and conversation tell them apart. The text
  // records both, for example "carol in g1", to show which one a lookup found.
  auto from = [](const char* sender, const ImConversationId& conversation, std::int64_t timestamp) {
    ImMessage message = textMessage("x", conversation, timestamp);
    message.from = ImUserName(sender);
    message.bodies.front().text = std::string(sender) + " in " + conversation.partner();
    return message;
  };
  struct Case {
    ImMessage message;
    bool kept;
  } cases[] = {
      {from("bob", withBob, 1000), true},
      {from("bob", withBob, 2000), false},  // the same message again
      {from("alice", withBob, 3000), true},
      {from("carol", withCarol, 4000), true},
      {from("bob", group, 5000), true},
      {from("carol", group, 6000), true},
  };
  // The order matters: the second case is refused only because the first is already stored.
  for (const Case& c : cases)
    EXPECT_EQ(store.addMessage(c.message), c.kept) << c.message.body().text << " at " << c.message.timestamp;
  EXPECT_EQ(idsOf(store.messagesBefore(group, 20, later)), (std::vector<std::string>{"x", "x"}));

  // Each operation reaches the one message its key names.
  const ImMessageKey bobInGroup{group, ImUserName("bob"), ImMessageId("x")};
  const ImMessageKey carolInGroup{group, ImUserName("carol"), ImMessageId("x")};
  store.updateExtension(bobInGroup, Json{{"isPlayed", true}});
  store.setReadAcked(bobInGroup);
  store.updateBody(bobInGroup, ImMessageBody::makeText("rewritten"));
  EXPECT_EQ(store.message(bobInGroup)->body().text, "rewritten");
  EXPECT_TRUE(store.message(bobInGroup)->isReadAcked);
  EXPECT_EQ(store.message(carolInGroup)->body().text, "carol in g1");
  EXPECT_FALSE(store.message(carolInGroup)->isReadAcked);
  EXPECT_TRUE(store.message(carolInGroup)->ext().is_null());
  // Still the time of the first copy: the refused duplicate at 2000 changed nothing.
  EXPECT_EQ(store.message(bobs("x"))->timestamp, 1000);

  // The answer says whether a message was removed, so repeating the call gives false.
  EXPECT_TRUE(store.removeMessage(carolInGroup));
  EXPECT_FALSE(store.removeMessage(carolInGroup));
  EXPECT_EQ(store.message(bobInGroup)->body().text, "rewritten");
  // This takes no sender, so it removes both bob's and alice's "x" from the conversation, while
  // carol's "x" in her own conversation stays.
  EXPECT_TRUE(store.removeMessages(withBob, ImMessageId("x")));
  EXPECT_TRUE(store.messagesBefore(withBob, 20, later).empty());
  EXPECT_EQ(store.message(ImMessageKey{withCarol, ImUserName("carol"), ImMessageId("x")})->body().text,
            "carol in carol");
}

TEST(ImStoreTest, AMessageLoadsWithADamagedExtensionAndKeepsItsExtensionPastTheStore) {
  TempDir folder;
  ImMessagePtr kept;
  {
    ImStore store(folder.path());
    ImMessage damaged = textMessage("damaged", withBob, 1000);
    damaged.setExt(Json{{"isPlayed", true}});
    ImMessage whole = textMessage("whole", withBob, 2000);
    whole.setExt(Json{{"userData", Json::array({Json{{"user_hxid", "bob"}, {"user_nick", "鲍勃"}}})}});
    ASSERT_TRUE(store.addMessage(damaged));
    ASSERT_TRUE(store.addMessage(whole));
    // Cuts the JSON short through a second connection to the same file, since setExt() takes a
    // Json value and cannot store broken text. The temporary connection ends with the statement,
    // before the store reads again.
    ImDatabase(folder.path() / ImStore::databaseName).exec("UPDATE messages SET ext = '{\"isPl' WHERE id = 'damaged'");
    auto loaded = store.messagesBefore(withBob, 20, later);
    ASSERT_EQ(idsOf(loaded), (std::vector<std::string>{"damaged", "whole"}));
    // Unreadable extension text loads as null and must not cost the message its body or its place
    // in the list.
    EXPECT_TRUE(loaded[0]->ext().is_null());
    EXPECT_EQ(loaded[0]->body().text, "text damaged");
    kept = loaded[1];
  }
  // The store is gone by now, so the message must be able to give its extension without it.
  EXPECT_EQ(kept->ext(), (Json{{"userData", Json::array({Json{{"user_hxid", "bob"}, {"user_nick", "鲍勃"}}})}}));
}

TEST(ImStoreTest, RemovingConversationsIsAllOrNothingAndKeptMessagesComeBack) {
  TempDir folder;
  ImStore store(folder.path());
  store.addMessage(textMessage("a", withBob, 1000));
  store.addMessage(textMessage("b", withCarol, 2000));
  // There is no conversation with zed, so the whole call is refused and bob's conversation stays
  // too.
  EXPECT_FALSE(store.removeConversations({withBob, ImConversationId::withUser(ImUserName("zed"))}, true));
  EXPECT_EQ(store.conversations().size(), 2u);
  // With false the messages stay in the database, and adding the conversation again brings them
  // back; with true, as further down, they are deleted with it.
  EXPECT_TRUE(store.removeConversations({withBob}, false));
  EXPECT_FALSE(store.hasConversation(withBob));
  store.addConversation(withBob);
  EXPECT_EQ(idsOf(store.messagesBefore(withBob, 20, later)), (std::vector<std::string>{"a"}));
  EXPECT_TRUE(store.removeConversations({withBob, withCarol}, true));
  store.addConversation(withBob);
  EXPECT_TRUE(store.messagesBefore(withBob, 20, later).empty());
}

TEST(ImStoreTest, ImportCopiesOnlyWhatIsMissing) {
  TempDir older, current;
  {
    ImStore store(older.path());
    store.addMessage(textMessage("old-1", withBob, 1000));
    store.addMessage(textMessage("shared", withBob, 2000));
  }
  ImStore store(current.path());
  store.addMessage(textMessage("shared", withBob, 2000));
  // Marks the current copy of "shared", so that an import overwriting it would lose the mark and
  // fail the check below.
  store.updateExtension(bobs("shared"), Json{{"mine", true}});
  EXPECT_TRUE(store.importFrom(older.path() / ImStore::databaseName));
  EXPECT_EQ(idsOf(store.messagesBefore(withBob, 20, later)), (std::vector<std::string>{"old-1", "shared"}));
  EXPECT_EQ(store.message(bobs("shared"))->ext(), (Json{{"mine", true}}));
  // Everything is already present, so nothing is copied and the answer is false, as it is for a
  // file that does not exist.
  EXPECT_FALSE(store.importFrom(older.path() / ImStore::databaseName));
  EXPECT_FALSE(store.importFrom(older.path() / "absent.sqlite"));
}

TEST(ImStoreTest, TheClientMovesAnEarlierDatabaseInOnceAndThenLoadsItsLists) {
  ImTestBed bed;
  auto& a = bed.client("alice");
  {
    TempDir older;
    {
      // Closed before the file is copied, so that the copy is of a database no store has open.
      ImStore store(older.path());
      store.addMessage(textMessage("from-before", withBob, 1000));
    }
    // copy_file() does not create folders, so the parent has to exist first.
    std::filesystem::create_directories(a.im->olderDatabaseFile(ImUserName("alice")).parent_path());
    std::filesystem::copy_file(older.path() / ImStore::databaseName, a.im->olderDatabaseFile(ImUserName("alice")));
  }
  EXPECT_FALSE(a.im->moveDataToNewDatabase());  // signed out: nothing to move into
  ASSERT_TRUE(a.im->login(ImUserName("alice"), ImTestBed::password("alice")).ok());
  // A successful move removes the older file, which is why the second call answers false.
  EXPECT_TRUE(a.im->moveDataToNewDatabase());
  EXPECT_FALSE(std::filesystem::exists(a.im->olderDatabaseFile(ImUserName("alice"))));
  EXPECT_FALSE(a.im->moveDataToNewDatabase());
  auto conversations = a.im->conversations();
  ASSERT_EQ(conversations.size(), 1u);
  EXPECT_EQ(conversations[0].latestMessage->id.text(), "from-before");

  // The lists kept in memory come back from the store after a restart.
  bool created = false;
  a.im->createGroup(ImGroupDraft{"kept", "", {}, "", ImGroupStyle::publicOpenJoin},
                    [&](const ImResult<ImGroup>& group) { created = group.ok(); });
  bed.runAll();
  ASSERT_TRUE(created);
  // The bed reuses the same ImBedClient, so `a` and `next` are one object, now with a new client
  // inside.
  auto& next = bed.restart("alice");
  EXPECT_FALSE(next.im->loadDataFromDatabase());
  next.im->setAutoLoginEnabled(false);
  ASSERT_TRUE(next.im->login(ImUserName("alice"), ImTestBed::password("alice")).ok());
  EXPECT_TRUE(next.im->loadDataFromDatabase());
  // The test calls no runAll() between the restart and this check, so the group is expected from
  // the load alone.
  ASSERT_EQ(next.im->joinedGroups().size(), 1u);
  EXPECT_EQ(next.im->joinedGroups()[0].subject, "kept");
}

}  // namespace
}  // namespace qzv::test
