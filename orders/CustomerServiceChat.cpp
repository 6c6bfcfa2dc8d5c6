/*
 * Reads the service member's chat name from the settings and opens a conversation with that member
 * through the registered board opener.
 */
#include "orders/CustomerServiceChat.h"

#include "common/BoardOpening.h"
#include "common/OpenConversation.h"
#include "orders/ClaimPush.h"
#include "platform/core/Application.h"
#include "platform/core/Utf16.h"
#include "platform/ui/board/Board.h"

namespace qzv {

std::string CustomerServiceChat::imName(Application& app) { return app.settings().textOr("service_hxid", ""); }

void CustomerServiceChat::open(Board& from, const Json& user) {
  // Only the chatter name is lowercased; `userData` carries the member record unchanged.
  OpenConversation conversation{.chatter = asciiLower(textAt(user, "user_hxid")), .title = "客服", .userData = user};
  pushOn(from, openBoard(from.app(), conversation));
}

}  // namespace qzv
