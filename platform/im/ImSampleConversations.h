// The sample conversations of the development build: a file of groups and
// messages that the in-process service delivers once, each sent by its
// sender through the service's own calls (sign-in, upload, group creation,
// message.send), so that the recipient gets them as kept messages at its
// next sign-in, extensions and attachments included. Any transport serves:
// the in-process service, or a network server the senders sign in to.
//
//   {"buddies": [{"from", "to", "message", "accept": answered yes, else left pending}],
//    "groups": [{"key", "owner", "subject", "description", "members": [names],
//                "bans": members banned once the group is made, "style": ImGroupStyle, 1 when absent}],
//    "applications": [{"from", "group": a group's key, "message"}],
//    "messages": [{"id", "from", "to" | "group": a group's key, "body": the
//                  wire body without files, "file": a picture, clip or movie
//                  beside the file, "ext": the extension}]}
//
// Groups come first, then the buddies, then the messages. A request left
// pending is kept for its receiver's next sign-in, so it must follow every
// step that signs the receiver in (its own requests among them).
// A group's extension gets the created group's id as "groupData"
// "hx_group_id". The senders' passwords come from the accounts file.
// Stateless; the calling thread.
#pragma once

#include "platform/im/ImError.h"
#include "platform/im/ImIds.h"

#include <filesystem>
#include <functional>
#include <string>

namespace qzv {

class ImService;
class ImTransport;

// What a transport to seed already holds and carries.
struct ImSampleTarget {
  // Whether the transport delivered the message of that id already; none when empty.
  std::function<bool(const ImMessageId&)> holds;
  // Without groups the groups, their applications and their messages are left out.
  bool groups = true;
};

class ImSampleConversations {
 public:
  // Sends the messages the service has not delivered yet; answers how many
  // it sent. Fails on a file that cannot be read or a call that fails.
  static ImResult<int> seed(ImService& service, const std::string& appKey, const std::filesystem::path& accounts,
                            const std::filesystem::path& conversations);
  // The same through any transport: what `target` holds already is not sent again.
  static ImResult<int> seed(ImTransport& transport, const std::string& appKey, const std::filesystem::path& accounts,
                            const std::filesystem::path& conversations, const ImSampleTarget& target);
};

}  // namespace qzv
