/*
 * Turns conversations into the rows the message list shows. newestFirst orders the conversations,
 * make builds a row from one of them and its index, and the row readers take the fields back out,
 * so keys and value forms must match on both sides.
 */
#include "chat/ConversationRowRecord.h"

#include "chat/ConvertToCommonEmoticonsHelper.h"
#include "platform/core/Application.h"
#include "platform/im/ImMessage.h"
#include "platform/ui/strings/LocalizedStrings.h"

#include <algorithm>

namespace qzv {

namespace {

// Zero puts a conversation without messages behind those with a positive timestamp.
std::int64_t latestTime(const ImConversation& conversation) {
  return conversation.latestMessage ? conversation.latestMessage->timestamp : 0;
}

}  // namespace

Json ConversationRowRecord::make(Application& app, const ImConversation& conversation, std::size_t index) {
  Json row{{"unread_num", conversation.unreadCount},
           {"detail", subtitle(app, conversation)},
           {"name", conversation.partner()},
           {"index", index},
           {"isGroup", conversation.isGroup() ? "1" : "0"}};
  const ImMessagePtr& latest = conversation.latestMessage;
  // Only an object is stored, so readers get either a whole extension or null from itemData.
  if (latest && latest->ext().is_object()) row["itemData"] = latest->ext();
  return row;
}

std::string ConversationRowRecord::subtitle(Application& app, const ImConversation& conversation) {
  const ImMessagePtr& latest = conversation.latestMessage;
  if (!latest || latest->bodies.empty()) return std::string();
  // With several bodies the last one decides the subtitle.
  const ImMessageBody& body = latest->bodies.back();
  auto localized = [&app](std::string_view key) { return app.shared<LocalizedStrings>().text(key); };
  switch (body.type) {
    case ImBodyType::text: return ConvertToCommonEmoticonsHelper::convertToSystemEmoticons(body.text);
    case ImBodyType::image: return localized("图片");
    case ImBodyType::video: return localized("录像");
    case ImBodyType::location: return localized("位置");
    case ImBodyType::voice: return localized("声音");
  }
  return std::string();
}

std::vector<ImConversation> ConversationRowRecord::newestFirst(std::vector<ImConversation> conversations) {
  // Timestamps 5, none and 9 come out as 9, 5, none. The sort is stable, so conversations with
  // equal times keep their order and rows do not swap places between refreshes.
  std::stable_sort(conversations.begin(), conversations.end(),
                   [](const ImConversation& a, const ImConversation& b) { return latestTime(a) > latestTime(b); });
  return conversations;
}

Json ConversationRowRecord::itemData(const Json& row) {
  const Json* data = member(row, "itemData");
  return data ? *data : Json();
}

}  // namespace qzv
