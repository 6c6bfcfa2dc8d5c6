// The message centre under test: a screen with the fake server, a
// scriptable instant-messaging client signed in as "qzv10001", that member
// stored on the device, the chat templates on the search path, and helpers
// to script replies and incoming messages.
#pragma once

#include "platform/core/Json.h"
#include "platform/im/ImMessage.h"
#include "tests/support/ScriptedImClient.h"
#include "tests/support/ServerScreenTest.h"

#include <cstdint>
#include <string>

namespace qzv::test {

// The signed-in member's stored record (more keys than a chat summary).
Json ownMember();
// A reply envelope with "msg" `msg` and the given keys beside it.
Json replyWith(Json keys = Json::object(), const std::string& msg = "Success");
// {"userData": [own summary, partner summary]} for a one-to-one message.
Json oneToOneExt(const std::string& partnerHxid, const std::string& partnerNick, const std::string& partnerId);

class MessageCentreFixture : public ServerScreenTest {
 public:
  MessageCentreFixture();
  // Open to the tables of cases, which act on the fixture.
  using ServerScreenTest::app;

  // A text from `from` (or to it, when `own`) in the one-to-one chat with
  // `partner`, or in group `group` when given, at `timestamp` ms.
  ImMessagePtr text(const std::string& partner, const std::string& words, std::int64_t timestamp,
                    Json ext = nullptr, bool group = false, bool own = false);

  ScriptedImClient* im = nullptr;
};

}  // namespace qzv::test
