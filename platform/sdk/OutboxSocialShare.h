// This machine's sharing library. Nothing leaves the machine: a share writes
// the shared item (item.json with target, title, text, address and time, and
// image.png when there is a picture) as one folder in the share outbox under
// the data folder, and answers 200 only after the folder is complete. An
// unregistered library, an unconnected WeChat or a failed write answers 500
// with the reason. The sheet's choice comes from the installed
// ShareSheetPresenter. Owned by the Application; main-loop thread only.
#pragma once

#include "platform/sdk/SocialShare.h"

#include <filesystem>
#include <memory>
#include <optional>

namespace qzv {

class Application;

class OutboxSocialShare final : public SocialShare {
 public:
  explicit OutboxSocialShare(Application& app);
  OutboxSocialShare(Application& app, std::filesystem::path outbox);
  ~OutboxSocialShare() override { *alive_ = false; }
  OutboxSocialShare(const OutboxSocialShare&) = delete;
  OutboxSocialShare& operator=(const OutboxSocialShare&) = delete;

  void registerApp(const std::string& appKey) override { appKey_ = appKey; }
  void connectWeChat(const std::string& appId, const std::string& appSecret, const std::string& sharePage) override;
  void setShareTitle(const std::string& title) override { title_ = title; }
  void presentShareSheet(const std::string& appKey, const ShareContent& content,
                         const std::vector<ShareTarget>& targets, ShareFinished finished) override;
  void postToWeChatSession(const ShareContent& content, ShareFinished finished) override;
  bool handleOpenUrl(const std::string& address) override;

  const std::filesystem::path& outbox() const { return outbox_; }

 private:
  // The response of sharing `content` to `target`, after writing the item.
  ShareResponse share(ShareTarget target, const ShareContent& content);
  void finish(ShareFinished finished, ShareResponse response);

  Application& app_;
  std::filesystem::path outbox_;
  std::string appKey_;
  std::string weChatAppId_;
  std::string sharePage_;
  bool weChatConnected_ = false;
  std::string title_;
  unsigned serial_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace qzv
