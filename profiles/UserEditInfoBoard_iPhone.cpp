/*
 * Turns the signals of three list rows into pushed editors, server requests or the home area
 * wheel, and turns the replies into tips, reloads and the accepted state. Handlers are registered
 * in the constructor, but the models and helpers they use are made in load(), so the lambdas look
 * them up when they run. A wall tap hands its slot to the later picture or delete signal through
 * buttonIndex_. Accepted changes meet in accepted(), after which leaving asks nothing. The list
 * exists only between createViews() and deleteViews().
 */
#include "profiles/UserEditInfoBoard_iPhone.h"

#include "accounts/AreaModel.h"
#include "accounts/LoginModel.h"
#include "accounts/ProfileEditDraft.h"
#include "accounts/UserController.h"
#include "accounts/UserImageModel.h"
#include "common/PageLook.h"
#include "common/PhotoPick.h"
#include "common/PhotoSwapGrid.h"
#include "common/PopWithTip.h"
#include "platform/device/ImageFile.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/dialog/AlertDialog.h"
#include "platform/ui/list/ListView.h"
#include "platform/ui/tips/ToastCenter.h"
#include "profiles/HomeAreaPicker.h"
#include "profiles/UserEditBirthBoard_iPhone.h"
#include "profiles/UserEditFeelingBoard_iPhone.h"
#include "profiles/UserEditAudioBoard_iPhone.h"
#include "profiles/UserEditInfoBottomCell.h"
#include "profiles/UserEditInfoTopCell_iphone.h"
#include "profiles/UserEditInfoPhotoCell_iPhone.h"
#include "profiles/UserEditIntroductions.h"
#include "profiles/UserEditTextBoard.h"
#include "profiles/UserEditWorkBoard_iPhone.h"

namespace qzv {

namespace {

constexpr std::string_view fieldCell = UserEditInfoTopCell_iphone::declaredClass;
constexpr std::string_view lowerCell = UserEditInfoBottomCell::declaredClass;
constexpr std::string_view wallCell = UserEditInfoPhotoCell_iPhone::declaredClass;
constexpr double jpegQuality = 0.6;
constexpr const char* pickedPhotoFile = "userTopButtonPhoto.png";

}  // namespace

UserEditInfoBoard_iPhone::UserEditInfoBoard_iPhone(Application& app) : Board(app) {
  declareClass(declaredClass);
  setTabbar(Tabbar::hidden);
  using Top = UserEditInfoTopCell_iphone;
  using Bottom = UserEditInfoBottomCell;
  handle(fieldCell, std::string(Top::NICK), [this](ViewSignal&) { pushEditor<UserEditTextBoard>(UserEditTextBoard::nick); });
  handle(fieldCell, std::string(Top::FEELING), [this](ViewSignal&) { pushEditor<UserEditFeelingBoard_iPhone>(); });
  for (auto birth : {Top::BIRTH, Top::CON})
    handle(fieldCell, std::string(birth), [this](ViewSignal&) { pushEditor<UserEditBirthBoard_iPhone>(); });
  handle(fieldCell, std::string(Top::WORK), [this](ViewSignal&) { pushEditor<UserEditWorkBoard_iPhone>(); });
  handle(fieldCell, std::string(Top::HOME), [this](ViewSignal&) { homeArea_->show(); });
  // Each level has its own request, so the lambda copies `level` to tell the wheel which of its
  // columns was answered. A request without an answer is reported without a level.
  for (int level = 0; level < HomeAreaPicker::levels; ++level)
    onReply(HomeAreaPicker::operation(level), [this, level](const ApiReply& reply) { homeArea_->replied(level, reply); },
            HomeAreaPicker::rules([this] { homeArea_->unanswered(); }));
  handle(lowerCell, std::string(Bottom::HOBBY), [this](ViewSignal&) { pushEditor<UserEditTextBoard>(UserEditTextBoard::hobby); });
  handle(lowerCell, std::string(Bottom::ADDR), [this](ViewSignal&) { pushEditor<UserEditTextBoard>(UserEditTextBoard::addr); });
  handle(lowerCell, std::string(Bottom::SIGN), [this](ViewSignal&) { pushEditor<UserEditTextBoard>(UserEditTextBoard::sign); });

  const auto& wall = PhotoSwapGrid::memberPhotos;
  // Slots count from 1, and each registers two signals: the bare slot word for a tap and the
  // "CHANGE_" form for a photo dragged from that slot. "ANOTHER" below is passed on as slot 0,
  // which means adding a photo instead of replacing one.
  for (int slot = 1; slot <= 8; ++slot) {
    const std::string word(PhotoSwapGrid::slotWord(slot));
    handle(wallCell, wall.signalPrefix + word, [this, slot](ViewSignal&) { photoTapped(slot); });
    handle(wallCell, wall.signalPrefix + "CHANGE_" + word, [this, slot](ViewSignal&) { swapPhoto(slot); });
  }
  handle(wallCell, wall.signalPrefix + "ANOTHER", [this](ViewSignal&) { photoTapped(0); });
  handle(declaredClass, "PHOTO_FROM_CAMERA", [this](ViewSignal&) { pickPhoto(true); });
  handle(declaredClass, "PHOTO_FROM_LIBRARY", [this](ViewSignal&) { pickPhoto(false); });
  // The signal carries no slot; photoTapped() stored it in buttonIndex_ when the sheet was opened.
  handle(declaredClass, "DELETE_PHOTO", [this](ViewSignal&) { userImage_->deleteImage(photoId(buttonIndex_), this); });

  // Builds the reply handler shared by the wall's changes: show the tip, read the photos again,
  // note the change. The handler keeps only a view of `text`, so callers must pass text that lives
  // as long as the board, as the class constants do.
  const auto changed = [this](std::string_view text) {
    return [this, text](const ApiReply&) {
      this->app().shared<ToastCenter>().showMessage(*this, std::string(text));
      userImage_->getImages(this);
      accepted();
    };
  };
  onReply(UserController::addImage, changed(addedText), {.refusalText = std::string(addRefusedText)});
  onReply(UserController::editUserImage, changed(addedText), {.refusalText = std::string(addRefusedText)});
  onReply(UserController::deleteImage, changed(deletedText), {.refusalText = std::string(deleteRefusedText)});
  // A swap that is not accepted also reads the photos again, so that the wall is redrawn from the
  // server's list and not left as the drag arranged it.
  onReply(UserController::changeImage, changed(swappedText),
          {.refusalText = std::string(swapRefusedText), .whenNotAccepted = [this] { userImage_->getImages(this); }});
  onReply(UserController::editUser, &UserEditInfoBoard_iPhone::saved, {.refusalText = std::string(saveRefusedText)});
  // A board allows one save; once it is sent, the next message tip to go
  // takes the board along.
  handle(ToastCenter::declaredClass, std::string(ToastCenter::MESSAGE_TIP_DISAPPEARED), [this](ViewSignal&) {
    // The test for the top board keeps a tip that ends under another board from popping that other
    // board.
    if (sending_ && stack() && stack()->top() == this) stack()->pop(true);
  });
  // The wall takes its photos from userImage_ during a reload, so the reply needs no arguments
  // here. keepsLoading leaves the tip of the change that caused this read on screen.
  onReply(UserController::getImages, [this](const ApiReply&) {
    if (editInfo_) editInfo_->reloadData();
  }, {.refusalText = "获取失败！", .keepsLoading = true});
  registerIntroductions();
}

// Connects rows, sheet choices, recorder and replies to methods of the helper. The lambdas store a
// pointer to the method and fetch introductions_ only when called, because the constructor runs
// this before load() has created the helper.
void UserEditInfoBoard_iPhone::registerIntroductions() {
  using I = UserEditIntroductions;
  const auto act = [this](void (I::*action)()) { return [this, action](ViewSignal&) { (introductions_.get()->*action)(); }; };
  handle(fieldCell, std::string(UserEditInfoTopCell_iphone::MUSIC), act(&I::voiceSheet));
  handle(fieldCell, std::string(UserEditInfoTopCell_iphone::VIDEO), act(&I::videoSheet));
  const std::pair<std::string_view, void (I::*)()> choices[] = {
      {I::MUSIC_LISTEN, &I::listen},    {I::MUSIC_ADD, &I::recordVoice}, {I::MUSIC_DELETE, &I::deleteVoice},
      {I::MOVIE_PLAY, &I::playVideo},   {I::MOVIE_ADD, &I::recordVideo}, {I::MOVIE_DELETE, &I::deleteVideo}};
  for (const auto& [signal, action] : choices) handle(declaredClass, std::string(signal), act(action));
  handle(UserEditAudioBoard_iPhone::declaredClass, std::string(UserEditAudioBoard_iPhone::DISMISS), act(&I::recorderClosed));
  const auto reply = [this](void (I::*action)()) { return [this, action](const ApiReply&) { (introductions_.get()->*action)(); }; };
  onReply(UserController::uploadVideo, reply(&I::videoUploaded), {.failureText = std::string(I::uploadFailedText)});
  onReply(UserController::deleteVideo, reply(&I::videoDeleted));
  onReply(UserController::deleteMusic, reply(&I::voiceDeleted));
  // The member read after a change leaves that change's tip up.
  onReply(UserController::getUserInfo, [this](const ApiReply&) {
    if (editInfo_) editInfo_->reloadData();
  }, {.keepsLoading = true});
}

// Defined here because the header only forward-declares the classes held by unique_ptr, and
// destroying them needs their full definitions.
UserEditInfoBoard_iPhone::~UserEditInfoBoard_iPhone() = default;

// Without a stack nothing is created. The arguments after the application go to the editor's
// constructor, such as the field a UserEditTextBoard is to edit.
template <class B, class... Args>
void UserEditInfoBoard_iPhone::pushEditor(Args&&... args) {
  if (stack()) stack()->push(Board::make<B>(app(), std::forward<Args>(args)...), true);
}

// Order matters: loginModel_ must be bound before it is dereferenced for the introductions helper,
// and userImage_ before the first photo request. The login model is shared with the rest of the
// program, while the image and area models are bound for this board alone.
void UserEditInfoBoard_iPhone::load() {
  loginModel_ = &bindShared<LoginModel>();
  userImage_ = &bindOwn<UserImageModel>();
  introductions_ = std::make_unique<UserEditIntroductions>(*this, *loginModel_, [this] { accepted(); });
  userImage_->getImages(this);
  homeArea_ = std::make_unique<HomeAreaPicker>(*this, bindOwn<AreaModel>(), [this] {
    if (!editInfo_) return;
    editInfo_->applyBaseInsets();
    editInfo_->reloadData();
  });
  homeArea_->start();
  auto& settings = app().shared<SettingsStore>();
  // Drops a home area left pending by an earlier visit, so the home row starts from the stored
  // member.
  settings.remove(ProfileEditDraft::homeNameKey);
  settings.remove(ProfileEditDraft::homeIdsKey);
}

void UserEditInfoBoard_iPhone::createViews() {
  PageLook::apply(*this, std::string(editorTitle));
  showBarButton(BarSide::right, BarButton::picture("editrightbutton.png"));
  editInfo_ = query("#editInfo").sharedAs<ListView>();
  if (!editInfo_) return;
  editInfo_->setLineCount(1);
  editInfo_->setAnimationSeconds(0.25);
  editInfo_->applyBaseInsets();
  // Runs at every reload, so the photos are taken afresh each time. The three items stand one
  // above the other at full width, 190 + 450 + 175 = 815 points in all. If the model holds no
  // array yet, an empty one is passed and the wall still gets its row.
  editInfo_->whileReloading([this](ListView& list) {
    const Points width = list.lineBreadth();
    const Json& photos = userImage_->imageArray();
    list.setTotal(3);
    list.setItem(0, {UserEditInfoPhotoCell_iPhone::declaredClass, photos.is_array() ? photos : Json::array(), {width, photoRow},
                     ListRule::shortestLine, {}});
    list.setItem(1, {UserEditInfoTopCell_iphone::declaredClass, Json(), {width, fieldRow}, ListRule::shortestLine, {}});
    list.setItem(2, {UserEditInfoBottomCell::declaredClass, Json(), {width, lowerRow}, ListRule::shortestLine, {}});
  });
}

// Replies and the wheel's callback can come after this, which is why they test editInfo_ before
// reloading.
void UserEditInfoBoard_iPhone::deleteViews() { editInfo_.reset(); }

void UserEditInfoBoard_iPhone::willAppear() {
  homeArea_->close();
  if (editInfo_) editInfo_->reloadData();
}

void UserEditInfoBoard_iPhone::willDisappear() { homeArea_->close(); }
void UserEditInfoBoard_iPhone::didAppear() { introductions_->stopVoice(); }

void UserEditInfoBoard_iPhone::didDisappear() {
  if (editInfo_) editInfo_->scrollToTop(false);
}

// edited_ tells of changes the server took, not of pending field edits, so the question also
// appears when the member has touched nothing.
void UserEditInfoBoard_iPhone::leftTouched() {
  if (edited_) {
    Board::leftTouched();
    return;
  }
  auto alert = AlertDialog::make(app(), "提示", std::string(leaveMessage), std::nullopt,
                                 {std::string(leaveButton), std::string(stayButton)});
  alert->setTag(leaveAlertTag);
  alert->setDelegate(*this);
  alert->show();
}

// Index 0 is the leave button, the first of the two given in leftTouched(). The stay button has
// index 1 and needs no action here.
void UserEditInfoBoard_iPhone::alertViewClickedButtonAtIndex(AlertDialog& alert, int buttonIndex) {
  if (alert.tag() == leaveAlertTag && buttonIndex == 0) Board::leftTouched();
}

void UserEditInfoBoard_iPhone::rightTouched() {
  if (sending_) return;
  // A message tip that the loading tip replaces went before the save.
  showLoading();
  // Set after showLoading() because the handler for a vanished message tip pops the board as soon
  // as this is true.
  sending_ = true;
  loginModel_->editUser(this);
}

void UserEditInfoBoard_iPhone::saved(const ApiReply&) {
  accepted();
  PopWithTip::pop(*this, std::string(savedText));
}

// Turns a slot counted from 1 into an index counted from 0. With three photos, slot 3 reads index
// 2, while slots 0 and 4 give 0. A record whose "img_id" is missing or null gives 0 too, so
// callers can treat 0 as "no photo here".
Json UserEditInfoBoard_iPhone::photoId(int slot) const {
  const Json& photos = userImage_->imageArray();
  if (slot < 1 || !photos.is_array() || photos.size() < static_cast<std::size_t>(slot)) return 0;
  const Json* id = member(photos[static_cast<std::size_t>(slot - 1)], "img_id");
  return id && !id->is_null() ? *id : Json(0);
}

// The slot must be kept before the sheet opens, since the sheet's signals come back without it.
// The last argument tells the sheet whether the tapped tile holds a photo.
void UserEditInfoBoard_iPhone::photoTapped(int slot) {
  buttonIndex_ = slot;
  showPhotoSheet(app(), *this, slot > 0);
}

void UserEditInfoBoard_iPhone::pickPhoto(bool camera) {
  pickEditedPhoto(app(), camera, guarded([this](const Bitmap& edited) { photoPicked(edited); }));
}

// Both the JPEG text for the upload and the PNG copy in the caches directory must succeed;
// otherwise the failure is logged and nothing is sent. If the encoding fails, the file is not
// written at all.
void UserEditInfoBoard_iPhone::photoPicked(const Bitmap& edited) {
  auto upload = jpegBase64(edited, jpegQuality);
  if (!upload || !ImageFile::writePng(app().cachesDir() / pickedPhotoFile, edited)) {
    app().log().info("the picked wall photo could not be kept");
    return;
  }
  image64_ = std::move(*upload);
  showLoading();
  // Slot 0 adds a new photo; any other slot replaces the photo whose id stands there.
  if (buttonIndex_ == 0)
    userImage_->addImage(image64_, this);
  else
    userImage_->editUserImage({{"img", image64_}, {"imgid", photoId(buttonIndex_)}}, this);
}

// `slot` is where the drag began; the slot it ended on is read from the settings, and a missing
// value counts as 0. Both need a nonzero id. With five photos, dragging slot 2 onto slot 7 finds
// no id for 7, so no swap is sent, the photos are read again and the tip explains why.
void UserEditInfoBoard_iPhone::swapPhoto(int slot) {
  const auto target = app().shared<SettingsStore>().integer(PhotoSwapGrid::changeKey);
  const Json dragged = photoId(slot);
  const Json dropped = photoId(target ? static_cast<int>(*target) : 0);
  if (asInt(dragged).value_or(0) != 0 && asInt(dropped).value_or(0) != 0) {
    userImage_->changeImage(dragged, dropped, this);
    return;
  }
  userImage_->getImages(this);
  app().shared<ToastCenter>().showMessage(*this, std::string(noSwapText));
}

// Reached from the wall's replies, the field save and the introductions helper. Clearing the
// loaded flag marks the shared member data as due for another read.
void UserEditInfoBoard_iPhone::accepted() {
  edited_ = true;
  loginModel_->setLoaded(false);
}

}  // namespace qzv
