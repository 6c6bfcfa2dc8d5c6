// The local message store of one signed-in account: conversations, messages
// with their bodies, extensions and states, and a small cache of the lists the
// client keeps in memory (buddies, groups, push options). One SQLite database
// in the account's folder, attachment files beside it in "files/". Owned by
// the client while the account is signed in; every operation is thread-safe.
// Read and write failures throw ImDatabaseError.
#pragma once

#include "platform/core/Json.h"
#include "platform/im/ImConversation.h"
#include "platform/im/ImDatabase.h"
#include "platform/im/ImMessage.h"

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qzv {

// What names a stored message: an id is unique only within its conversation
// and its sender, so another sender may use the same id.
struct ImMessageKey {
  ImConversationId conversation;
  ImUserName sender;
  ImMessageId id;

  static ImMessageKey of(const ImMessage& message) { return {message.conversation, message.from, message.id}; }
};

class ImStore {
 public:
  // Opens or creates the store in `folder`. Throws ImDatabaseError, marked
  // damaged when the database file is no database or fails its check.
  explicit ImStore(std::filesystem::path folder);
  ImStore(const ImStore&) = delete;
  ImStore& operator=(const ImStore&) = delete;

  static constexpr const char* databaseName = "messages.sqlite";
  const std::filesystem::path& folder() const { return folder_; }
  // Where message files and thumbnails are kept.
  const std::filesystem::path& filesFolder() const { return filesFolder_; }

  // ---- Conversations
  // Creates the conversation when missing; answers whether it was created.
  bool addConversation(const ImConversationId& id);
  bool hasConversation(const ImConversationId& id);
  std::vector<ImConversation> conversations();
  ImConversation conversation(const ImConversationId& id);
  // Marks every message read; answers how many were unread.
  int markAllRead(const ImConversationId& id);
  // At most `count` messages older than `beforeMs`, oldest first.
  std::vector<ImMessagePtr> messagesBefore(const ImConversationId& id, std::size_t count, std::int64_t beforeMs);
  // Removes the conversations (and their messages when asked); all or, when
  // one is unknown, none. Answers whether they were removed.
  bool removeConversations(const std::vector<ImConversationId>& ids, bool deleteMessages);
  // Removes every message of the conversation and their files.
  void removeAllMessages(const ImConversationId& id);

  // ---- Messages
  // Stores a new message and its conversation; false when its sender's id is
  // taken in the conversation.
  bool addMessage(const ImMessage& message);
  // The stored message, or null.
  ImMessagePtr message(const ImMessageKey& key);
  // Rewrites the delivery state, time stamp and body of a stored message (the
  // outcome of a send).
  void updateDelivery(const ImMessage& message);
  // Rewrites the body (file paths, file ids, download states).
  void updateBody(const ImMessageKey& key, const ImMessageBody& body);
  void setReadAcked(const ImMessageKey& key);
  // Marks a received message read and acknowledged (the server kept that it
  // was read); false when no such message.
  bool setRead(const ImMessageKey& key);
  // Marks failed the messages still waiting or going out: a store is opened
  // before a session starts, so those are what an earlier run never sent.
  void failUnsent();
  // Saves the extension (an object or null); false when no such message.
  bool updateExtension(const ImMessageKey& key, const Json& ext);
  // Removes the message and its files; false when it is not there.
  bool removeMessage(const ImMessageKey& key);
  // Removes the messages of the conversation with the id, whoever sent them,
  // and their files; false when there is none.
  bool removeMessages(const ImConversationId& conversation, const ImMessageId& id);

  // ---- Cached lists
  std::optional<Json> cached(const std::string& key);
  void setCached(const std::string& key, const Json& value);

  // Copies the conversations and messages of another store's database file
  // that this one lacks; answers whether anything was copied.
  bool importFrom(const std::filesystem::path& olderDatabase);

 private:
  // Runs the SET `assignments` on the one message; answers whether it is there.
  bool setFlags(std::string_view assignments, const ImMessageKey& key);
  ImMessagePtr readMessage(ImDatabase::Statement& row) const;
  void removeFilesOf(const ImMessage& message);
  void removeMessageFiles(const ImConversationId& id);

  std::filesystem::path folder_;
  std::filesystem::path filesFolder_;
  std::mutex mutex_;
  ImDatabase db_;
};

}  // namespace qzv
