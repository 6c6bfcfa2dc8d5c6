// The sample conversations of the development build sent through a Prosody
// server once: each sender signs in over XMPP, sends and signs out, so that
// the members find the conversations in the server's archive at their next
// sign-in, as they find them at the in-process service: the groups as rooms,
// the join applications and the group messages in the rooms' archives. A
// mark in the server's folder says it was done; a server folder with the mark
// is not seeded again.
// Not thread-safe; the calling thread waits on the network.
#pragma once

#include "platform/im/ImError.h"

#include <filesystem>

namespace qzv {

class ProsodyServer;

class ProsodySampleConversations {
 public:
  // Sends the conversations of `conversations` as the accounts of `accounts`
  // (registered on the running `server`, kept in `folder`) unless `folder`
  // was seeded before; answers how many messages it sent.
  static ImResult<int> seed(const ProsodyServer& server, const std::filesystem::path& folder,
                            const std::filesystem::path& accounts, const std::filesystem::path& conversations);
};

}  // namespace qzv
