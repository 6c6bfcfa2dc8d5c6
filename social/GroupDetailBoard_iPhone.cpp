/*
 * Edits one group from the record held in groupDetail_. Text and approval gather in the views and
 * gender_ and go out together in rightTouched(), while photo actions are sent at once. A photo tap
 * stores its slot in buttonIndex_, and the later camera, album or delete signal acts on that slot.
 * Accepted changes meet in changed(), which asks for the record; recordArrived() then replaces
 * groupDetail_ and reloads the grid.
 */
#include "social/GroupDetailBoard_iPhone.h"

#include "common/PageLook.h"
#include "common/PhotoPick.h"
#include "common/PhotoSwapGrid.h"
#include "platform/api/ApiReply.h"
#include "platform/core/Application.h"
#include "platform/core/Money.h"
#include "platform/core/Utf16.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/keyboard/KeyboardMonitor.h"
#include "platform/ui/list/ListView.h"
#include "platform/ui/signal/ViewSignal.h"
#include "platform/ui/tips/ToastCenter.h"
#include "platform/ui/view/TextInput.h"
#include "platform/ui/view/View.h"
#include "social/FindController.h"
#include "social/FindModel.h"
#include "social/GroupEditInfoPhotoCell_iPhone.h"
#include "social/GroupForm.h"
#include "social/GroupRecord.h"

namespace qzv {

namespace {

constexpr std::string_view gridClass = GroupEditInfoPhotoCell_iPhone::declaredClass;

}  // namespace

GroupDetailBoard_iPhone::GroupDetailBoard_iPhone(Application& app, Json groupDetail)
    : Board(app), groupDetail_(std::move(groupDetail)) {
  declareClass(declaredClass);
  setTabbar(Tabbar::hidden);
  handle(declaredClass, "manButton", [this](ViewSignal&) { setApproval(1); });
  handle(declaredClass, "womenButton", [this](ViewSignal&) { setApproval(0); });
  handle("DID_ACTIVED", [this](ViewSignal& signal) {
    if (signal.source()) GroupForm::lift(*this, *signal.source());
  });
  const auto& grid = PhotoSwapGrid::groupPhotos;
  // Slots count from 1, as 0 is kept for the empty tile ("ANOTHER" below).
  for (int slot = 1; slot <= 8; ++slot) {
    const std::string word(PhotoSwapGrid::slotWord(slot));
    handle(gridClass, grid.signalPrefix + word, [this, slot](ViewSignal&) { photoTapped(slot); });
    handle(gridClass, grid.signalPrefix + "CHANGE_" + word, [this, slot](ViewSignal&) { swapPhoto(slot); });
  }
  handle(gridClass, grid.signalPrefix + "ANOTHER", [this](ViewSignal&) { photoTapped(0); });
  handle(declaredClass, "PHOTO_FROM_CAMERA", [this](ViewSignal&) {
    pickEditedPhoto(this->app(), true, guarded([this](const Bitmap& edited) { photoPicked(edited); }));
  });
  handle(declaredClass, "PHOTO_FROM_LIBRARY", [this](ViewSignal&) {
    pickEditedPhoto(this->app(), false, guarded([this](const Bitmap& edited) { photoPicked(edited); }));
  });
  handle(declaredClass, "DELETE_PHOTO", [this](ViewSignal&) { deletePhoto(); });

  // The record's reply takes down a loading tip only, so that a message
  // shown just before it ("修改成功！") stays its full time.
  onReply(FindController::getUserGroupItem, &GroupDetailBoard_iPhone::recordArrived, {.keepsLoading = true});
  onReply(FindController::addGroupImage, [this](const ApiReply&) { changed(); });
  onReply(FindController::deleteGroupImage, [this](const ApiReply&) { changed(); });
  // The tip stays up here because changed() starts a fetch, and recordArrived() takes it down.
  onReply(FindController::editGroupImage, [this](const ApiReply&) { changed(); }, {.keepsLoading = true});
  onReply(FindController::changeGroupImage, [this](const ApiReply&) { changed(); }, {.keepsLoading = true});
  onReply(FindController::editGroupData, [this](const ApiReply&) {
    // The fetch starts first and the message comes last; the record's reply leaves a tip alone
    // unless it is a loading one.
    changed();
    this->app().shared<ToastCenter>().showMessage(*this, std::string(savedText));
  });
}

void GroupDetailBoard_iPhone::load() { findModel_ = &bindShared<FindModel>(); }

void GroupDetailBoard_iPhone::unload() {
  list_.reset();
}

void GroupDetailBoard_iPhone::createViews() {
  PageLook::apply(*this, "编辑资料");
  showBarButton(BarSide::right, BarButton::picture("editrightbutton.png"));
  list_ = query("#list").sharedAs<ListView>();
  if (list_) {
    list_->setLineCount(1);
    list_->setAnimationSeconds(0.25);
    list_->applyBaseInsets();
    // The whole grid is one item. The hook reads groupDetail_ at every reload, so a new record
    // needs no more than reloadGrid() to show.
    list_->whileReloading([this](ListView& list) {
      list.setTotal(1);
      list.setItem(0, {GroupEditInfoPhotoCell_iPhone::declaredClass, GroupRecord(groupDetail_).photos(), {list.lineBreadth(), gridHeight},
                       ListRule::shortestLine, {}});
    });
  }
  if (auto* show = query("#show").as<TextInput>())
    show->setChangeFilter([this](std::size_t, std::size_t, std::string_view text) {
      if (text == "\n") GroupForm::lower(*this);
      return true;
    });
  GroupForm::showApproval(*this, gender_);
  app().shared<KeyboardMonitor>();
  observeWhileLoaded(KeyboardMonitor::didHideNotification, [this](const Notification&) { GroupForm::lower(*this); });
}

void GroupDetailBoard_iPhone::deleteViews() {
  list_.reset();
}

void GroupDetailBoard_iPhone::willDisappear() { app().shared<KeyboardMonitor>().endEditing(); }

void GroupDetailBoard_iPhone::willAppear() {
  reloadGrid();
  if (!filled_) fillFields();
  if (auto* show = query("#show").as<TextInput>()) show->setEditable(true);
}

void GroupDetailBoard_iPhone::fillFields() {
  filled_ = true;
  GroupRecord group(groupDetail_);
  query("#theme").text(group.name());
  query("#show").text(textAt(groupDetail_, "group_detail"));
  query("#price").text(Money::yuanTextAt(groupDetail_, "group_price"));
  // A record without a readable "group_app" counts as 0, which selects "#womenButton".
  gender_ = static_cast<int>(intAt(groupDetail_, "group_app").value_or(0));
  GroupForm::showApproval(*this, gender_);
}

void GroupDetailBoard_iPhone::setApproval(int approval) {
  gender_ = approval;
  GroupForm::showApproval(*this, gender_);
}

void GroupDetailBoard_iPhone::rightTouched() {
  auto& toasts = app().shared<ToastCenter>();
  const std::string theme = trimWhitespace(query("#theme").text());
  const std::string detail = trimWhitespace(query("#show").text());
  const std::string price = trimWhitespace(query("#price").text());
  // The values are trimmed already, so a name of blanks alone counts as empty. The first empty
  // field ends the save before the loading tip or a request.
  if (theme.empty()) return toasts.showMessage(*this, std::string(noNameText));
  if (detail.empty()) return toasts.showMessage(*this, std::string(noDetailText));
  if (price.empty()) return toasts.showMessage(*this, std::string(noPriceText));
  toasts.showLoading(*this);
  findModel_->editGroupData(
      {{"gid", groupId()}, {"name", theme}, {"detail", detail}, {"price", price}, {"approval", gender_}}, this);
  findModel_->setLoaded(false);
}

void GroupDetailBoard_iPhone::photoTapped(int slot) {
  // The choice made on the sheet is handled as a separate signal with no slot of its own, so the
  // slot is kept here.
  buttonIndex_ = slot;
  showPhotoSheet(app(), *this, slot > 0);
}

void GroupDetailBoard_iPhone::photoPicked(const Bitmap& edited) {
  auto upload = GroupForm::keepPhoto(app(), edited);
  // keepPhoto() has logged the failure; without an upload form nothing is sent.
  if (!upload) return;
  image64_ = std::move(*upload);
  showLoading();
  // Slot 3 replaces the third photo by its id; slot 0, the empty tile, adds one and sends no
  // "imgid".
  if (buttonIndex_ != 0)
    findModel_->editGroupImage({{"gid", groupId()}, {"img", image64_}, {"imgid", photoId(buttonIndex_)}}, this);
  else
    findModel_->addGroupImage({{"gid", groupId()}, {"img", image64_}}, this);
}

void GroupDetailBoard_iPhone::deletePhoto() {
  showLoading();
  findModel_->deleteGroupImage(photoId(buttonIndex_), groupId(), this);
}

void GroupDetailBoard_iPhone::swapPhoto(int slot) {
  // The signal names the dragged tile's slot; the slot it was dropped on is read from the
  // settings. With slot 2 and a stored 5, the ids of photos[1] and photos[4] are sent for the
  // exchange.
  const auto target = app().shared<SettingsStore>().integer(PhotoSwapGrid::changeKey);
  // Dropped back on its own slot: nothing to exchange.
  if (target && *target == slot) return reloadGrid();
  auto& toasts = app().shared<ToastCenter>();
  toasts.showLoading(*this);
  const Json dragged = photoId(slot);
  // No stored target becomes slot 0, whose id is 0, so it ends in the refusal below.
  const Json dropped = photoId(target ? static_cast<int>(*target) : 0);
  if (asInt(dragged).value_or(0) != 0 && asInt(dropped).value_or(0) != 0) {
    findModel_->changeGroupImage(dragged, dropped, groupId(), this);
    return;
  }
  // The message follows the loading tip at once, and recordArrived() later redraws the grid with
  // the tile back in place.
  findModel_->getUserGroupItem(groupId(), this);
  toasts.showMessage(*this, std::string(noSwapText));
}

Json GroupDetailBoard_iPhone::photoId(int slot) const {
  const Json photos = GroupRecord(groupDetail_).photos();
  // With three photos, slot 3 reads photos[2] and slot 4 gives 0. The test for slot < 1 also keeps
  // slot - 1 from wrapping to a huge index.
  if (slot < 1 || photos.size() < static_cast<std::size_t>(slot)) return 0;
  const Json* id = member(photos[static_cast<std::size_t>(slot - 1)], "group_img_id");
  return id && !id->is_null() ? *id : Json(0);
}

Json GroupDetailBoard_iPhone::groupId() const {
  const Json* id = member(groupDetail_, "group_id");
  return id ? *id : Json();
}

void GroupDetailBoard_iPhone::changed() {
  findModel_->getUserGroupItem(groupId(), this);
  // Redraws from the record still held, which puts a dragged tile back until the reply brings the
  // new order.
  reloadGrid();
  findModel_->setLoaded(false);
}

void GroupDetailBoard_iPhone::recordArrived(const ApiReply&) {
  auto& toasts = app().shared<ToastCenter>();
  if (toasts.kind() == TipKind::loading) toasts.dismiss(*this);
  // If the model holds no object, the old record stays, so the photos and the group id are not
  // lost.
  if (findModel_->userGroup().is_object()) groupDetail_ = findModel_->userGroup();
  reloadGrid();
  findModel_->setLoaded(false);
}

void GroupDetailBoard_iPhone::reloadGrid() {
  // The list is gone after deleteViews(), so a reply that comes then updates the record without a
  // redraw.
  if (list_) list_->reloadData();
}

}  // namespace qzv
