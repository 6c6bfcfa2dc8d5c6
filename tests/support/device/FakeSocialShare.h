// A sharing library for screen tests: records configuration, titles, sheets
// and posts, and answers each share with the scripted response code (200
// with the target's key as the data's first member by default).
#pragma once

#include "platform/sdk/SocialShare.h"

#include "platform/core/Application.h"

namespace qzv::test {

// Both share calls first record what they were given and then go through answer(), which builds
// the response at once but posts the completion to the application's loop, so the caller hears
// nothing until the loop runs. The script is read at the moment of the share: changing
// responseCode or target later leaves a response already posted as it was. A sheet share is
// answered for target even when the sheet did not offer it.
class FakeSocialShare final : public SocialShare {
 public:
  explicit FakeSocialShare(Application& app) : app_(app) {}

  int responseCode = ShareResponseCode::done;
  ShareTarget target = ShareTarget::wechatSession;  // where sheet shares go
  bool handlesAddresses = false;

  void registerApp(const std::string& key) override { appKey = key; }
  void connectWeChat(const std::string& id, const std::string& secret, const std::string& page) override {
    weChatId = id;
    weChatSecret = secret;
    sharePage = page;
  }
  void setShareTitle(const std::string& value) override { title = value; }
  void presentShareSheet(const std::string& key, const ShareContent& content, const std::vector<ShareTarget>& targets,
                         ShareFinished finished) override {
    sheets.push_back({key, content, targets});
    answer(target, std::move(finished));
  }
  void postToWeChatSession(const ShareContent& content, ShareFinished finished) override {
    weChatPosts.push_back(content);
    answer(ShareTarget::wechatSession, std::move(finished));
  }
  bool handleOpenUrl(const std::string& address) override {
    openedAddresses.push_back(address);
    return handlesAddresses;
  }

  struct Sheet {
    std::string appKey;
    ShareContent content;
    std::vector<ShareTarget> targets;
  };
  std::string appKey, weChatId, weChatSecret, sharePage, title;
  std::vector<Sheet> sheets;
  std::vector<ShareContent> weChatPosts;
  std::vector<std::string> openedAddresses;

 private:
  void answer(ShareTarget to, ShareFinished finished) {
    ShareResponse response;
    response.responseCode = responseCode;
    // Only a done code fills data, with one member keyed by the target and holding an empty
    // object.
    if (responseCode == ShareResponseCode::done) response.data = Json::object({{shareTargetKey(to), Json::object()}});
    // The task owns the callback and the response and does not use this; finished must hold a
    // function, as it is called unconditionally.
    app_.loop().post([finished = std::move(finished), response] { finished(response); });
  }
  Application& app_;
};

}  // namespace qzv::test
