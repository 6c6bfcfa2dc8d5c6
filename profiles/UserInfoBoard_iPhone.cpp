/*
 * The page is filled by a chain of three replies: the member record, then the groups, then the
 * photos. Each handler copies its model's result into a member and the first two ask for the next
 * part; only the last one reloads the list. The list's reload callback lays out four rows from
 * those copies, though two of the rows read the stored record themselves. Taps come back as
 * signals from the rows, and the constructor routes them to sounds, films and other boards.
 */
#include "profiles/UserInfoBoard_iPhone.h"

#include "accounts/CurrentUserStore.h"
#include "accounts/LoginModel.h"
#include "accounts/UserController.h"
#include "accounts/UserImageModel.h"
#include "common/BoardOpening.h"
#include "common/OpenGroupDetail.h"
#include "common/OpenMemberGroups.h"
#include "common/OpenPhotoViewer.h"
#include "common/PageLook.h"
#include "platform/api/ApiMessage.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/list/ListView.h"
#include "platform/ui/signal/ViewSignal.h"
#include "platform/ui/tips/ToastCenter.h"
#include "profiles/IntroductionMovie.h"
#include "profiles/MemberQrCard.h"
#include "profiles/MemberRows.h"
#include "profiles/PhotoWallCell.h"
#include "profiles/RecordHandoff.h"
#include "profiles/UserEditInfoBoard_iPhone.h"
#include "profiles/UserInfoCenterCell_iPhone.h"
#include "profiles/UserInfoTopBottomCell_iPhone.h"
#include "profiles/UserInfoTopOneCell_iPhone.h"
#include "profiles/UserQRBoard_iPhone.h"
#include "profiles/VoiceIntroduction.h"
#include "social/FindController.h"
#include "social/FindModel.h"

namespace qzv {

// The handlers use the models and the player that load() creates, so load() must have run before a
// signal or reply reaches them.
UserInfoBoard_iPhone::UserInfoBoard_iPhone(Application& app) : Board(app) {
  declareClass(declaredClass);
  setTabbar(Tabbar::hidden);
  handle(UserInfoTopOneCell_iPhone::declaredClass, std::string(UserInfoTopOneCell_iPhone::MUSIC_LISTEN), [this](ViewSignal&) {
    // Rows exist only after the photo reply, which follows the record reply, so userData_ has been
    // filled by the time this button can be tapped.
    if (!MemberRows::hasText(userData_, "user_audio")) {
      this->app().shared<ToastCenter>().showMessage(*this, std::string(noVoiceText));
      return;
    }
    audioInfoPlayer_->play(textAt(userData_, "user_audio"));
  });
  handle(UserInfoTopOneCell_iPhone::declaredClass, std::string(UserInfoTopOneCell_iPhone::MOVIE_PLAY), [this](ViewSignal&) {
    if (!MemberRows::hasText(userData_, "user_vedio")) {
      this->app().shared<ToastCenter>().showMessage(*this, std::string(noVideoText));
      return;
    }
    IntroductionMovie::play(this->app(), textAt(userData_, "user_vedio"));
  });
  handle(UserInfoTopOneCell_iPhone::declaredClass, std::string(UserInfoTopOneCell_iPhone::USERQR), [this](ViewSignal&) {
    if (stack()) stack()->push(Board::make<UserQRBoard_iPhone>(this->app()), true);
  });
  handle(UserInfoPhotoCell_iPhone::declaredClass, std::string(PhotoWallCell::PHOTOSLIDE), &UserInfoBoard_iPhone::openPhoto);
  handle(UserInfoCenterCell_iPhone::declaredClass, std::string(UserInfoCenterCell_iPhone::GROUPDETAIL),
         [this](ViewSignal&) { openGroup(); });
  handle(UserInfoCenterCell_iPhone::declaredClass, std::string(UserInfoCenterCell_iPhone::ALLGROUP), [this](ViewSignal&) {
    if (stack()) stack()->push(openBoard(this->app(), OpenMemberGroups{textAt(userData_, "user_id")}), true);
  });

  onReply(UserController::getUserInfo, &UserInfoBoard_iPhone::recordArrived,
          {.refusalText = std::string(recordRefusedText), .anySender = true});
  onReply(FindController::getUserGroup, [this](const ApiReply&) {
    // Anything but an array becomes an empty one, because the groups row takes its height from the
    // number of entries.
    userGroup_ = findModel_->userGroupArray().is_array() ? findModel_->userGroupArray() : Json::array();
    // The photos are asked for only here, so on a new page the list stays empty until the groups
    // have arrived.
    userImageModel_->getImages(this);
  });
  onReply(UserController::getImages, [this](const ApiReply&) {
    userImages_ = userImageModel_->imageArray();
    // Set before the reload, whose callback reads it. It is not cleared again, so a later refresh
    // leaves the old rows in place until its own photos arrive.
    rowsReady_ = true;
    if (info_) info_->reloadData();
  });
}

// Defined here because the header only declares VoiceIntroduction, and destroying a unique_ptr
// needs the complete type.
UserInfoBoard_iPhone::~UserInfoBoard_iPhone() = default;

void UserInfoBoard_iPhone::load() {
  // The login and find models are shared, so the loaded flag outlives this page; the photo model
  // belongs to the page alone.
  loginModel_ = &bindShared<LoginModel>();
  findModel_ = &bindShared<FindModel>();
  userImageModel_ = &bindOwn<UserImageModel>();
  audioInfoPlayer_ = std::make_unique<VoiceIntroduction>(app(), VoiceIntroduction::Rule::restartEachTap);
}

void UserInfoBoard_iPhone::createViews() {
  PageLook::apply(*this, "");
  showBarButton(BarSide::right, BarButton::picture("userEdit.png"));
  info_ = query("#info").sharedAs<ListView>();
  // Without the list element info_ stays null, which is why the photo reply tests it before
  // reloading.
  if (!info_) return;
  info_->setLineCount(1);
  info_->setAnimationSeconds(0.25);
  info_->applyBaseInsets();
  info_->whileReloading([this](ListView& list) {
    if (!rowsReady_) {
      list.setTotal(0);
      return;
    }
    const Points width = list.lineBreadth();
    list.setTotal(4);
    // The photo row's height depends on the number of photos and on whether there is a background,
    // and the groups row's on the number of groups, so both are worked out anew at each reload.
    // The other two heights are fixed.
    list.setItem(0, {UserInfoPhotoCell_iPhone::declaredClass, userImages_,
                     {width, MemberRows::photoRow(MemberRows::hasText(userData_, "user_background"), userImages_.size())},
                     ListRule::shortestLine, {}});
    // This row and the bottom one get a null value as data: they fill themselves from
    // CurrentUserStore.
    list.setItem(1, {UserInfoTopOneCell_iPhone::declaredClass, Json(), {width, MemberRows::ownInfoRow}, ListRule::shortestLine, {}});
    list.setItem(2, {UserInfoCenterCell_iPhone::declaredClass, userGroup_, {width, MemberRows::ownGroupsRow(userGroup_.size())},
                     ListRule::shortestLine, {}});
    list.setItem(3, {UserInfoTopBottomCell_iPhone::declaredClass, Json(), {width, MemberRows::ownBottomRow},
                     ListRule::shortestLine, {}});
  });
}

void UserInfoBoard_iPhone::deleteViews() { info_.reset(); }

void UserInfoBoard_iPhone::didAppear() {
  // Only the left button clears this flag. On return from a pushed board while the model is still
  // loaded, the page therefore neither asks for the record nor writes the card.
  if (loginModel_->loaded()) return;
  loginModel_->getUserInfo(this);
  // The info row and the QR page both show the file written here. Without an own id no card is
  // written.
  if (auto own = app().shared<CurrentUserStore>().ownId()) MemberQrCard::write(app(), *own);
}

void UserInfoBoard_iPhone::recordArrived(const ApiReply&) {
  // A feed that is not an object is replaced by an empty one, so the later lookups by key simply
  // find nothing.
  userData_ = loginModel_->feedDictionary().is_object() ? loginModel_->feedDictionary() : Json::object();
  setTitle(textAt(userData_, "user_nick"));
  findModel_->getUserGroup(this);
}

// Going off screen, even under a pushed board, stops the clip and cancels its fetch. The player
// object itself stays, so a tap after the return works again.
void UserInfoBoard_iPhone::didDisappear() { audioInfoPlayer_->release(); }

void UserInfoBoard_iPhone::leftTouched() {
  loginModel_->setLoaded(false);
  Board::leftTouched();
}

void UserInfoBoard_iPhone::rightTouched() {
  auto& settings = app().shared<SettingsStore>();
  for (std::string_view key : draftKeys) settings.remove(key);
  if (stack()) stack()->push(Board::make<UserEditInfoBoard_iPhone>(app()), true);
}

void UserInfoBoard_iPhone::openPhoto(ViewSignal& signal) {
  const Json* tapped = signal.objectJson();
  TemplateCell* row = signal.sourceCell();
  // Both are needed: the signal carries the tapped photo, and its row's data holds the whole wall
  // to page through.
  if (!tapped || !row) return;
  const Json photos = row->data().is_array() ? row->data() : Json::array();
  int index = 0;
  Json goods = Json::array();
  for (std::size_t i = 0; i < photos.size(); ++i) {
    // The position is found by comparing whole entries; if none matches, the viewer opens at 0.
    // `goods` gets one entry per photo in the same order, so tapping the third of five different
    // photos gives index 2 in both lists.
    if (photos[i] == *tapped) index = static_cast<int>(i);
    goods.push_back({{"img_url", valueAt(photos[i], "original_url")}});
  }
  present(openBoard(app(), OpenPhotoViewer{.goods = goods, .index = index, .navTitle = ""}), true);
}

void UserInfoBoard_iPhone::openGroup() {
  // The group is not in the signal: the strip hands it over under this key before raising
  // GROUPDETAIL. If nothing can be read, or the page is on no stack, the tap does nothing.
  auto group = RecordHandoff::read(app(), RecordHandoff::groupDetail);
  if (!group || !stack()) return;
  stack()->push(openBoard(app(), OpenGroupDetail{.groupDetail = *group}), true);
}

}  // namespace qzv
