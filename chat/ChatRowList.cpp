/*
 * Turns messages of the messaging client into table rows and answers index questions about those
 * rows. Both formatters run through one routine that asks the shared time tag whether a time row
 * comes first, then builds the model and resolves its sender. Since the tag moves as rows are
 * made, the result depends on the order in which messages are passed.
 */
#include "chat/ChatRowList.h"

#include "chat/ChatSenderResolver.h"
#include "chat/MessageModelManager.h"
#include "platform/im/ImClient.h"

#include <cstdlib>

namespace qzv {

void ChatTimeTag::clear() {
  std::lock_guard lock(mutex_);
  tag_.reset();
}

bool ChatTimeTag::takeIfApart(std::int64_t stamp) {
  std::lock_guard lock(mutex_);
  // Measured from the last time row, not the last message: with the tag at 100000, stamp 160000
  // gets no time row and 160001 does. A refused stamp leaves the tag alone, so a steady flow of
  // messages still gets a new time row once the gap is passed.
  if (tag_ && std::llabs(stamp - *tag_) <= ChatRowList::timeRowGapMs) return false;
  tag_ = stamp;
  return true;
}

namespace {

enum class Moment { loaded, added };

void appendRows(std::vector<ChatRow>& rows, const ImMessagePtr& message, ChatTimeTag& tag,
                const ChatRowContext& context, Moment moment) {
  // Checked before the tag is touched, so a skipped message cannot use up a time row.
  if (!message || message->bodies.empty() || !context.client) return;
  if (tag.takeIfApart(message->timestamp))
    rows.push_back({NSDateCategory::formattedTimeFromTimeInterval(message->timestamp, context.dates), nullptr});
  MessageModelPtr model = MessageModelManager::modelWithMessage(*context.client, message);
  if (moment == Moment::loaded)
    ChatSenderResolver::resolveLoaded(*model, context.own, context.userData);
  else
    ChatSenderResolver::resolveAdded(*model, context.own);
  rows.push_back({{}, std::move(model)});
}

}  // namespace

std::vector<ChatRow> ChatRowList::formatMessages(const std::vector<ImMessagePtr>& messages, ChatTimeTag& tag,
                                                 const ChatRowContext& context) {
  std::vector<ChatRow> rows;
  for (const ImMessagePtr& message : messages) appendRows(rows, message, tag, context, Moment::loaded);
  return rows;
}

std::vector<ChatRow> ChatRowList::formatMessage(const ImMessagePtr& message, ChatTimeTag& tag,
                                                const ChatRowContext& context) {
  std::vector<ChatRow> rows;
  appendRows(rows, message, tag, context, Moment::added);
  return rows;
}

std::optional<std::size_t> ChatRowList::rowOfMessage(const std::vector<ChatRow>& rows, const ImMessageId& id) {
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (!rows[i].isTime() && rows[i].model->messageId() == id) return i;
  return std::nullopt;
}

std::optional<std::size_t> ChatRowList::rowOfMessage(const std::vector<ChatRow>& rows, const ImUserName& sender,
                                                     const ImMessageId& id) {
  for (std::size_t i = 0; i < rows.size(); ++i)
    if (!rows[i].isTime() && rows[i].model->message && rows[i].model->message->from == sender &&
        rows[i].model->messageId() == id)
      return i;
  return std::nullopt;
}

std::vector<std::size_t> ChatRowList::rowsToDelete(const std::vector<ChatRow>& rows, std::size_t index) {
  if (index >= rows.size() || rows[index].isTime()) return {};
  bool messageFollows = index + 1 < rows.size() && !rows[index + 1].isTime();
  // For the rows time, A, B, deleting A gives {1}, because B still stands under that time; for
  // time, A, time, B it gives {0, 1}.
  if (index > 0 && rows[index - 1].isTime() && !messageFollows) return {index - 1, index};
  return {index};
}

}  // namespace qzv
