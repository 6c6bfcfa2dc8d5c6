// Builds the MessageModel of an instant message. The side comes from the
// instant-messaging client's signed-in name, compared exactly with the
// message's sender; a voice message without any extension is given
// {"isPlayed": NO}, saved through the client, so that it shows unplayed
// until it is played.
//
// Stateless. Any thread (the conversation screen builds rows on its serial
// queue); the message must not change meanwhile.
#pragma once

#include "chat/MessageModel.h"

namespace qzv {

class ImClient;

class MessageModelManager {
 public:
  // A new model of `message` (which must have a body); never null.
  static MessageModelPtr modelWithMessage(ImClient& client, const ImMessagePtr& message);
};

}  // namespace qzv
