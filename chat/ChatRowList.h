// The rows of a conversation: a time row (the message time text) before
// every message that lies more than 60 seconds before or after the time
// of the last time row, or when none is kept, then the message's row with
// its display model. The time of the last time row is a ChatTimeTag that
// the conversation screen shares with its message queue.
//
// Stateless helpers; any thread (the tag locks itself; the messages must
// not change meanwhile).
#pragma once

#include "chat/MessageModel.h"
#include "chat/NSDateCategory.h"
#include "platform/core/Json.h"

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace qzv {

class ImClient;

// One row: a time text, or a message model (then `time` is empty).
struct ChatRow {
  std::string time;
  MessageModelPtr model;
  bool isTime() const { return model == nullptr; }
};

// The time of the last time row (ms since 1970), or none.
class ChatTimeTag {
 public:
  void clear();
  // Whether a message at `stamp` needs a time row; takes `stamp` as the new tag when it does.
  bool takeIfApart(std::int64_t stamp);

 private:
  std::mutex mutex_;
  std::optional<std::int64_t> tag_;
};

// What turning messages into rows needs besides the messages.
struct ChatRowContext {
  ImClient* client = nullptr;
  DateContext dates;
  Json own;       // the signed-in member's record, or null
  Json userData;  // the chat's record, or null
};

class ChatRowList {
 public:
  static constexpr std::int64_t timeRowGapMs = 60000;

  // A loaded batch (sender resolution of loaded messages).
  static std::vector<ChatRow> formatMessages(const std::vector<ImMessagePtr>& messages, ChatTimeTag& tag,
                                             const ChatRowContext& context);
  // One added message: an optional time row and its row.
  static std::vector<ChatRow> formatMessage(const ImMessagePtr& message, ChatTimeTag& tag,
                                            const ChatRowContext& context);
  // The first message row of `rows` whose message has `id`.
  static std::optional<std::size_t> rowOfMessage(const std::vector<ChatRow>& rows, const ImMessageId& id);
  // The row of the message of `sender` with `id`: another member may use the same id.
  static std::optional<std::size_t> rowOfMessage(const std::vector<ChatRow>& rows, const ImUserName& sender,
                                                 const ImMessageId& id);
  // The rows that go with deleting the message row `index`, in ascending
  // order: it, and the time row just above it when no message row follows.
  static std::vector<std::size_t> rowsToDelete(const std::vector<ChatRow>& rows, std::size_t index);
};

}  // namespace qzv
