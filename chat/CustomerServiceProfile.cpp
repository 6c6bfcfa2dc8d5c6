/*
 * Builds the customer-service member's record from the settings, reading them anew on each call,
 * so a changed setting shows at the next one.
 */
#include "chat/CustomerServiceProfile.h"

#include "chat/ChatMemberSummary.h"
#include "platform/core/Application.h"
#include "platform/core/Utf16.h"

namespace qzv {

std::string CustomerServiceProfile::name(Application& app) {
  return asciiLower(app.settings().textOr("service_hxid", ""));
}

bool CustomerServiceProfile::isServiceChatter(Application& app, std::string_view chatter) {
  const std::string service = name(app);
  // Without a configured name nobody is the service member; the check keeps an empty chatter from
  // matching an empty setting.
  return !service.empty() && ChatMemberSummary::sameName(chatter, service);
}

std::string CustomerServiceProfile::avatar(Application& app) {
  const std::string path = app.settings().textOr("service_avatar", "");
  // With no avatar path the result is empty, not the bare server address.
  return path.empty() ? std::string() : app.settings().textOr("server", "") + path;
}

Json CustomerServiceProfile::profile(Application& app) {
  return Json{{"user_hxid", name(app)},
              {"user_nick", "客服"},
              {"user_id", app.settings().textOr("service_id", "100000001")},
              {"user_imgs", Json::array({Json{{"img_url", avatar(app)}}})}};
}

}  // namespace qzv
