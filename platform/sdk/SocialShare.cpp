/*
 * Passes the build settings to the virtual registration calls, so an implementation supplies those
 * calls and inherits the configuration.
 */
#include "platform/sdk/SocialShare.h"

#include "platform/core/BuildSettings.h"

namespace qzv {

void SocialShare::configure(const BuildSettings& settings) {
  registerApp(settings.text("share_app_key"));
  connectWeChat(settings.text("wechat_app_id"), settings.text("wechat_app_secret"),
                settings.serverBase() + settings.text("wechat_share_page"));
}

}  // namespace qzv
