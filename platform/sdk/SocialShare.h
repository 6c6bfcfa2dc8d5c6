// The social-sharing library: registered with its application key and
// connected to WeChat (id, secret, share page); a share sheet for a text
// and an image to the six targets; a direct post to a WeChat friend; and the
// opened addresses that return from the sharing apps. A share ends in one
// response: 200 when done. An Application service
// (app.install<SocialShare>()); main-loop thread only; responses run on the
// main loop, once.
#pragma once

#include "platform/sdk/ShareTarget.h"

#include "platform/device/Bitmap.h"

#include "platform/core/Json.h"

#include <functional>
#include <string>
#include <vector>

namespace qzv {

class BuildSettings;

struct ShareResponseCode {
  static constexpr int done = 200;
  static constexpr int cancelled = 499;  // the person closed the sheet
  static constexpr int failed = 500;     // see ShareResponse::error
};

struct ShareContent {
  std::string text;
  Bitmap image;     // empty for no picture
  std::string url;  // empty for none
};

struct ShareResponse {
  int responseCode = ShareResponseCode::failed;
  Json data = Json::object();  // done: one member named by the target's key
  std::string error;
};

using ShareFinished = std::function<void(const ShareResponse&)>;

class SocialShare {
 public:
  virtual ~SocialShare() = default;

  virtual void registerApp(const std::string& appKey) = 0;
  virtual void connectWeChat(const std::string& appId, const std::string& appSecret, const std::string& sharePage) = 0;
  // registerApp and connectWeChat from the build settings "share_app_key",
  // "wechat_app_id", "wechat_app_secret" and "wechat_share_page" on the server.
  void configure(const BuildSettings& settings);

  // The title of the next shares.
  virtual void setShareTitle(const std::string& title) = 0;
  // Shows the share sheet with `targets` in their order; the person picks one.
  virtual void presentShareSheet(const std::string& appKey, const ShareContent& content,
                                 const std::vector<ShareTarget>& targets, ShareFinished finished) = 0;
  // Posts straight to a WeChat friend.
  virtual void postToWeChatSession(const ShareContent& content, ShareFinished finished) = 0;

  // True when `address` returns from one of the sharing apps.
  virtual bool handleOpenUrl(const std::string& address) = 0;
};

}  // namespace qzv
