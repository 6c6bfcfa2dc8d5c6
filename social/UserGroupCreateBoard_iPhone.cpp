/*
 * Collects the data of a new group and sends its creation. The chosen photo lives twice: as a
 * file, whose presence create takes as proof that a photo was chosen, and as the upload text in
 * image64_. create passes its input on through the settings store, as addGroup receives nothing
 * but the board, so the settings have to be written before that call.
 */
#include "social/UserGroupCreateBoard_iPhone.h"

#include "common/PageLook.h"
#include "common/PhotoPick.h"
#include "platform/core/Application.h"
#include "platform/core/Utf16.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/image/Image.h"
#include "platform/ui/keyboard/KeyboardMonitor.h"
#include "platform/ui/signal/ViewSignal.h"
#include "platform/ui/tips/ToastCenter.h"
#include "platform/ui/view/TextInput.h"
#include "platform/ui/view/View.h"
#include "social/FindController.h"
#include "social/FindModel.h"
#include "social/GroupForm.h"

#include <fstream>

namespace qzv {

namespace {


}  // namespace

UserGroupCreateBoard_iPhone::UserGroupCreateBoard_iPhone(Application& app) : Board(app) {
  declareClass(declaredClass);
  setTabbar(Tabbar::hidden);
  handle(declaredClass, "takePhoto", [this](ViewSignal&) { choosePhoto(); });
  // Camera and library share one path and differ only in the flag, true for the camera; both end
  // in photoPicked.
  handle(declaredClass, "PHOTO_FROM_CAMERA", [this](ViewSignal&) {
    pickEditedPhoto(this->app(), true, guarded([this](const Bitmap& edited) { photoPicked(edited); }));
  });
  handle(declaredClass, "PHOTO_FROM_LIBRARY", [this](ViewSignal&) {
    pickEditedPhoto(this->app(), false, guarded([this](const Bitmap& edited) { photoPicked(edited); }));
  });
  handle(declaredClass, "manButton", [this](ViewSignal&) { setApproval(1); });
  handle(declaredClass, "womenButton", [this](ViewSignal&) { setApproval(0); });
  handle(declaredClass, "next", [this](ViewSignal&) { create(); });
  handle("DID_ACTIVED", [this](ViewSignal& signal) {
    if (signal.source()) GroupForm::lift(*this, *signal.source());
  });
  handle("RETURN", [this](ViewSignal&) { GroupForm::lower(*this); });

  // The count is read from the model, not from the reply handed in.
  onReply(FindController::getUserGroupMax, [this](const ApiReply&) {
    query("#groupCount").text("你还可以创建" + asText(findModel_->num()) + "个群");
  });
  // The flag is cleared before the pop, so the page below already finds it false when it appears.
  onReply(FindController::addGroup, [this](const ApiReply&) {
    findModel_->setLoaded(false);
    if (stack()) stack()->pop(true);
  });
}

// A photo file left from an earlier visit would pass create's photo check, so it goes first. The
// error_code overload keeps a failed removal from throwing.
void UserGroupCreateBoard_iPhone::load() {
  std::error_code ignored;
  std::filesystem::remove(GroupForm::photoFile(app()), ignored);
  findModel_ = &bindShared<FindModel>();
  app().shared<KeyboardMonitor>();
}

void UserGroupCreateBoard_iPhone::createViews() {
  PageLook::apply(*this, "创建群组");
  GroupForm::showApproval(*this, gender_);
  // The keyboard can also hide without a "RETURN" signal, so its hiding lowers the board as well.
  observeWhileLoaded(KeyboardMonitor::didHideNotification, [this](const Notification&) { GroupForm::lower(*this); });
}

void UserGroupCreateBoard_iPhone::willDisappear() { app().shared<KeyboardMonitor>().endEditing(); }

void UserGroupCreateBoard_iPhone::willAppear() {
  setApproval(1);
  if (auto* show = query("#show").as<TextInput>()) {
    show->setEditable(true);
    show->resignFirstResponder();
    show->setPlaceholderColor(Color::rgb(210, 210, 215));
  }
  findModel_->getUserGroupMax(this);
}

void UserGroupCreateBoard_iPhone::choosePhoto() {
  showPhotoSheet(app(), *this, false, "相机", "相册");
}

// When the photo cannot be kept, the earlier text and picture both stay. The picture changes only
// after the text is stored, so the two always show the same photo.
void UserGroupCreateBoard_iPhone::photoPicked(const Bitmap& edited) {
  auto upload = GroupForm::keepPhoto(app(), edited);
  if (!upload) return;
  image64_ = std::move(*upload);
  query("#takePhoto").picture(Image::fromBitmap(edited));
}

// Takes 1 or 0, the value create later writes as "groupApproval", and redraws the switch to match.
void UserGroupCreateBoard_iPhone::setApproval(int approval) {
  gender_ = approval;
  GroupForm::showApproval(*this, gender_);
  view()->setNeedsLayout();
}

// The photo counts as chosen when its file can be opened for reading. The description is measured
// after trimming and in UTF-16 units: 19 Chinese characters are refused and 20 pass, while a
// character outside the basic plane, such as most emoji, counts as two. All checks precede the
// first settings.set, so a refused form leaves the stored creation settings untouched.
void UserGroupCreateBoard_iPhone::create() {
  auto& toasts = app().shared<ToastCenter>();
  const bool photoChosen = std::ifstream(GroupForm::photoFile(app()), std::ios::binary).good();
  const std::string theme = trimWhitespace(query("#theme").text());
  const std::string detail = trimWhitespace(query("#show").text());
  const std::string price = trimWhitespace(query("#price").text());
  if (!photoChosen) return toasts.showMessage(*this, std::string(noPhotoText));
  if (theme.empty()) return toasts.showMessage(*this, std::string(noNameText));
  if (utf16Length(detail) < shortestDetail) return toasts.showMessage(*this, std::string(shortDetailText));
  toasts.showLoading(*this);
  auto& settings = app().shared<SettingsStore>();
  settings.set("groupTheme", Json(theme));
  settings.set("groupDetail", Json(detail));
  settings.set("groupPrice", Json(price));
  settings.set("groupImg", Json(image64_));
  settings.set("groupApproval", Json(gender_));
  findModel_->addGroup(this);
}

}  // namespace qzv
