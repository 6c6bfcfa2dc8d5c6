/*
 * Invites people by SMS or through WeChat for the board that owns it. pickContact fills
 * phoneArray_ and shows an alert, and confirming that alert sends the first number. wechat asks
 * for the invitation text, wechatArrived fetches the member's photo, and post shares both. Server
 * replies go to the board, which must hand them to sent and wechatArrived.
 */
#include "social/ContactInvitation.h"

#include "accounts/CurrentUserStore.h"
#include "platform/api/ApiReply.h"
#include "platform/device/AddressBook.h"
#include "platform/device/ImageFile.h"
#include "platform/sdk/SocialShare.h"
#include "platform/ui/board/Board.h"
#include "platform/ui/dialog/AlertDialog.h"
#include "platform/ui/image/ImageCache.h"
#include "platform/ui/tips/ToastCenter.h"
#include "social/FindModel.h"

namespace qzv {

namespace {

// The img_url of the signed-in member's first photo, or "".
std::string ownAvatar(Application& app) {
  auto record = app.shared<CurrentUserStore>().read();
  const Json* photos = record ? member(*record, "user_imgs") : nullptr;
  // front() needs a non-empty array; the "" returned here makes wechatArrived post the text alone.
  if (!photos || !photos->is_array() || photos->empty()) return {};
  return textAt(photos->front(), "img_url");
}

}  // namespace

ContactInvitation::ContactInvitation(Board& board)
    : board_(board), findModel_(board.app().shared<FindModel>()) {}

// "12-34" becomes "1234", while "-" alone becomes "", which pickContact leaves out of phoneArray_.
std::string ContactInvitation::cleanNumber(const std::string& written) {
  std::string number;
  for (char c : written)
    if (c != '-') number += c;
  return number;
}

void ContactInvitation::pickContact() {
  AddressBook* book = board_.app().find<AddressBook>();
  if (!book) return;
  book->pickPerson(board_.guarded([this](PersonPickResult result) {
    // Returning before the clear keeps the numbers of the previous pick when nobody was picked.
    if (result.status != PersonPickResult::Status::picked) return;
    phoneArray_.clear();
    for (const auto& written : result.person.phoneNumbers)
      if (std::string number = cleanNumber(written); !number.empty()) phoneArray_.push_back(number);
    Application& app = board_.app();
    auto alert = phoneArray_.empty() ? AlertDialog::make(app, "提示", "号码为空请重新选择！", std::nullopt, {"确定"})
                                     : AlertDialog::make(app, "提示", "推荐给此朋友！", std::nullopt, {"确定", "取消"});
    // Both alerts have "确定" at index 0, so the tag is what tells the click handler which one was
    // answered.
    alert->setTag(phoneArray_.empty() ? emptyTag : recommendTag);
    // Held through the board, which owns this invitation.
    alert->setDelegate(std::shared_ptr<AlertDialogDelegate>(board_.shared_from_this(), this));
    alert->show();
  }));
}

void ContactInvitation::alertViewClickedButtonAtIndex(AlertDialog& alert, int buttonIndex) {
  if (alert.tag() != recommendTag || buttonIndex != 0 || phoneArray_.empty()) return;
  board_.app().shared<ToastCenter>().showLoading(board_);
  findModel_.addUserContact(phoneArray_.front(), &board_);
}

void ContactInvitation::sent(const ApiReply&) { board_.app().shared<ToastCenter>().showMessage(board_, sentText); }

void ContactInvitation::wechat() {
  board_.app().shared<ToastCenter>().showLoading(board_);
  findModel_.getWechatInfo(&board_);
}

void ContactInvitation::wechatArrived(const ApiReply& reply) {
  const std::string text = textAt(reply.value("platform"), "text");
  const std::string avatar = ownAvatar(board_.app());
  if (avatar.empty()) return post(text, std::nullopt);
  // The text is copied into the callback because the local string is gone when the bytes arrive.
  board_.app().shared<ImageCache>().loadBytes(
      avatar, board_.guarded([this, text](std::optional<std::string> bytes) { post(text, bytes); }));
}

void ContactInvitation::post(const std::string& text, const std::optional<std::string>& avatarBytes) {
  SocialShare* share = board_.app().find<SocialShare>();
  if (!share) return;
  ShareContent content{.text = text};
  if (avatarBytes)
    if (auto decoded = ImageFile::decode(*avatarBytes)) content.image = std::move(decoded).value();
  share->setShareTitle(text);
  Application& application = board_.app();
  // Captures the Application rather than this, so the answer can be logged even after the board
  // and its invitation are gone.
  share->postToWeChatSession(content, [&application](const ShareResponse& response) {
    application.log().debug("WeChat invitation: " + std::to_string(response.responseCode));
  });
}

}  // namespace qzv
