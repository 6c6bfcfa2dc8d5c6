/*
 * Builds the alert for a new message in two halves, a title and a text, which newMessageNoticeBody
 * joins only for the summary style. Any other style gives a fixed sentence that shows neither
 * sender nor content.
 */
#include "shell/NewMessageNotice.h"

#include "platform/core/BidiIsolate.h"
#include "platform/core/Utf16.h"

#include <optional>

namespace qzv {

namespace {

// The nickname of the last "userData" entry whose instant-messaging name is
// the sender's (compared without case); nullopt when none is.
std::optional<std::string> nickFromExtension(const ImMessage& message) {
  const Json* userData = member(message.ext(), "userData");
  // Without a "userData" array there is no nickname, and the title falls back to the sender.
  if (!userData || !userData->is_array()) return std::nullopt;
  std::string sender = asciiLower(message.from.text());
  std::optional<std::string> nick;
  for (const Json& entry : *userData)
    if (asciiLower(textAt(entry, "user_hxid")) == sender) nick = textAt(entry, "user_nick");
  return nick;
}

}  // namespace

std::string newMessageNoticeText(const ImMessage& message) {
  // Checked before body() is called, since there is no first body to read here.
  if (message.bodies.empty()) return {};
  const ImMessageBody& body = message.body();
  switch (body.type) {
    case ImBodyType::text:
      return body.text;
    case ImBodyType::image:
      return "图片";
    case ImBodyType::video:
      return "视频";
    case ImBodyType::location:
      return "坐标";
    case ImBodyType::voice:
      return "声音";
  }
  return {};
}

std::string newMessageNoticeTitle(const ImMessage& message, const std::vector<ImGroup>& joinedGroups) {
  if (message.isGroup()) {
    for (const ImGroup& group : joinedGroups)
      if (group.groupId.text() == message.conversation.partner()) return group.subject;
    // Reached when the group is not among the joined ones passed in.
    return message.from.text();
  }
  return nickFromExtension(message).value_or(message.from.text());
}

std::string newMessageNoticeBody(const ImMessage& message, const ImPushOptions& options,
                                 const std::vector<ImGroup>& joinedGroups) {
  if (options.displayStyle != ImPushDisplayStyle::summary) return "您有一条新消息";
  // Each half is isolated on its own, so a right-to-left nickname cannot change the order of the
  // colon and the text after it.
  return isolated(newMessageNoticeTitle(message, joinedGroups)) + ":" + isolated(newMessageNoticeText(message));
}

}  // namespace qzv
