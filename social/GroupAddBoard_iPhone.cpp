#include "social/GroupAddBoard_iPhone.h"

#include "accounts/CurrentUserStore.h"
#include "common/PageLook.h"
#include "platform/device/AddressBook.h"
#include "platform/device/ImageFile.h"
#include "platform/sdk/SocialShare.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/dialog/AlertDialog.h"
#include "platform/ui/image/ImageCache.h"
#include "platform/ui/tips/ToastCenter.h"
#include "social/FindController.h"
#include "social/FindModel.h"
#include "social/GroupAddMemberBoard_iPhone.h"

#include <algorithm>

namespace qzv {

namespace {

constexpr const char* sentText = "发送成功！";

// The img_url of the signed-in member's first photo, or "".
std::string ownAvatar(Application& app) {
  auto record = app.shared<CurrentUserStore>().read();
  const Json* photos = record ? member(*record, "user_imgs") : nullptr;
  if (!photos || !photos->is_array() || photos->empty()) return {};
  return textAt(photos->front(), "img_url");
}

}  // namespace

GroupAddBoard_iPhone::GroupAddBoard_iPhone(Application& app, std::string gid) : Board(app), gid_(std::move(gid)) {
  declareClass("GroupAddBoard_iPhone");
  setTabbar(Tabbar::hidden);
  handle("GroupAddBoard_iPhone", "addMember", [this](ViewSignal&) {
    if (stack()) stack()->push(Board::make<GroupAddMemberBoard_iPhone>(this->app(), gid_), true);
  });
  handle("GroupAddBoard_iPhone", "phone", &GroupAddBoard_iPhone::pickContact);
  handle("GroupAddBoard_iPhone", "weixin", &GroupAddBoard_iPhone::wechat);
  onReply(FindController::addUserContact,
          [this](const ApiReply&) { this->app().shared<ToastCenter>().showMessage(*this, sentText); });
  onReply(FindController::getWechatInfo, &GroupAddBoard_iPhone::invitation);
}

void GroupAddBoard_iPhone::load() { findModel_ = &bindShared<FindModel>(); }

void GroupAddBoard_iPhone::createViews() { PageLook::apply(*this, "添加"); }

std::string GroupAddBoard_iPhone::cleanNumber(const std::string& written) {
  std::string number;
  for (char c : written)
    if (c != ' ' && c != '-' && c != '(' && c != ')') number += c;
  return number;
}

void GroupAddBoard_iPhone::pickContact(ViewSignal&) {
  AddressBook* book = app().find<AddressBook>();
  if (!book) return;
  std::weak_ptr<Board> alive = std::static_pointer_cast<Board>(shared_from_this());
  book->pickPerson([this, alive](PersonPickResult result) {
    if (alive.expired() || result.status != PersonPickResult::Status::picked) return;
    phoneArray_.clear();
    for (const auto& written : result.person.phoneNumbers)
      if (std::string number = cleanNumber(written); !number.empty()) phoneArray_.push_back(number);
    auto alert = phoneArray_.empty() ? AlertDialog::make(app(), "提示", "号码为空请重新选择！", std::nullopt, {"确定"})
                                     : AlertDialog::make(app(), "提示", "推荐给此朋友！", std::nullopt, {"确定", "取消"});
    alert->setTag(phoneArray_.empty() ? emptyTag : recommendTag);
    alert->setDelegate(*this);
    alert->show();
  });
}

void GroupAddBoard_iPhone::alertViewClickedButtonAtIndex(AlertDialog& alert, int buttonIndex) {
  if (alert.tag() != recommendTag || buttonIndex != 0 || phoneArray_.empty()) return;
  app().shared<ToastCenter>().showLoading(*this);
  findModel_->addUserContact(phoneArray_.front(), this);
}

void GroupAddBoard_iPhone::wechat(ViewSignal&) {
  app().shared<ToastCenter>().showLoading(*this);
  findModel_->getWechatInfo(this);
}

void GroupAddBoard_iPhone::invitation(const ApiReply&) {
  const std::string text = textAt(findModel_->platform(), "text");
  const std::string avatar = ownAvatar(app());
  if (avatar.empty()) return post(text, std::nullopt);
  std::weak_ptr<Board> alive = std::static_pointer_cast<Board>(shared_from_this());
  app().shared<ImageCache>().loadBytes(avatar, [this, alive, text](std::optional<std::string> bytes) {
    if (!alive.expired()) post(text, bytes);
  });
}

void GroupAddBoard_iPhone::post(const std::string& text, const std::optional<std::string>& avatarBytes) {
  SocialShare* share = app().find<SocialShare>();
  if (!share) return;
  ShareContent content{.text = text};
  if (avatarBytes)
    if (auto decoded = ImageFile::decode(*avatarBytes)) content.image = std::move(decoded).value();
  share->setShareTitle(text);
  Application& application = app();
  share->postToWeChatSession(content, [&application](const ShareResponse& response) {
    application.log().debug("WeChat invitation: " + std::to_string(response.responseCode));
  });
}

}  // namespace qzv
