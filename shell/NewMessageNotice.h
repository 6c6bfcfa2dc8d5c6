// The texts of the local notification that announces a new instant message
// while the client is not active: with the summary display style
// "<title>:<text>", otherwise "您有一条新消息". The title of a group message
// is the joined group's subject, else the sender; of a one-to-one message the
// nickname that the message's extension gives for the real sender, else the
// sender. The sender is always the one the service reports.
// Free functions; any thread.
#pragma once

#include "platform/im/ImGroup.h"
#include "platform/im/ImMessage.h"
#include "platform/im/ImPushOptions.h"

#include <string>
#include <vector>

namespace qzv {

// "图片", "视频", "坐标", "声音" or the text itself, by the first body's type;
// empty for a message without a body.
std::string newMessageNoticeText(const ImMessage& message);

// The title described above.
std::string newMessageNoticeTitle(const ImMessage& message, const std::vector<ImGroup>& joinedGroups);

// The whole alert body for the given push options.
std::string newMessageNoticeBody(const ImMessage& message, const ImPushOptions& options,
                                 const std::vector<ImGroup>& joinedGroups);

}  // namespace qzv
