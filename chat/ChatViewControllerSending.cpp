// The conversation screen's sending: the messages it sends and sends again,
// the input bar with its recording, and the more panel.

#include "chat/ChatViewController.h"

#include "chat/ChatExtension.h"
#include "chat/ChatGiftBoard_iPhone.h"
#include "chat/ChatSendHelper.h"
#include "chat/DXChatBarMoreView.h"
#include "chat/DXMessageToolBar.h"
#include "chat/DXRecordView.h"
#include "chat/LocationViewController.h"
#include "platform/core/Application.h"
#include "platform/device/AudioSession.h"
#include "platform/device/EditMenu.h"
#include "platform/device/Mpeg4Converter.h"
#include "platform/im/ImClient.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/animation/Animation.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/table/TableView.h"
#include "platform/ui/tips/ScreenHud.h"
#include "platform/ui/window/Screen.h"

namespace qzv {

// ---- sending

void ChatViewController::sendWithExtension(const std::function<ImMessagePtr(const Json& ext)>& send) {
  // Both sides' records travel in the extension, but the two builders take them in opposite order:
  // group() wants userData_ first, oneToOne() wants our own record first. Keep that in mind when
  // changing either call.
  const Json own = ownRecord();
  const Json ext = isGroup_ ? ChatExtension::group(userData_, own) : ChatExtension::oneToOne(own, userData_);
  // The message gets its row only when the helper returned one; a null result leaves the
  // conversation as it was.
  if (ImMessagePtr message = send(ext)) addMessage(message);
}

// The lambda captures the text by reference. That holds because sendWithExtension calls it before
// returning and does not keep it; a send that ran later would need a copy. The image, voice, video
// and location variants rely on the same rule.
void ChatViewController::sendTextMessage(const std::string& text) {
  sendWithExtension([&](const Json& ext) {
    return ChatSendHelper::sendTextMessageWithString(app(), text, conversation_.partner(), isGroup_, false, ext);
  });
}

void ChatViewController::sendImageMessage(const std::filesystem::path& picture) {
  sendWithExtension([&](const Json& ext) {
    return ChatSendHelper::sendImageMessageWithImage(app(), picture, conversation_.partner(), isGroup_, false, ext);
  });
}

void ChatViewController::sendAudioMessage(const ImVoice& voice) {
  sendWithExtension([&](const Json& ext) {
    return ChatSendHelper::sendVoice(app(), voice, conversation_.partner(), isGroup_, false, ext);
  });
}

void ChatViewController::sendVideoMessage(const std::filesystem::path& movie) {
  sendWithExtension([&](const Json& ext) {
    return ChatSendHelper::sendVideo(app(), movie, conversation_.partner(), isGroup_, false, ext);
  });
}

void ChatViewController::sendLocationLatitude(double latitude, double longitude, const std::string& address) {
  sendWithExtension([&](const Json& ext) {
    return ChatSendHelper::sendLocationLatitude(app(), latitude, longitude, address, conversation_.partner(),
                                                isGroup_, false, ext);
  });
}

// A movie is converted to MP4 before it is sent, and the send happens in the converter's callback.
// The callback holds the screen weakly: if the screen has gone by then, nothing is sent and the
// source movie stays on disk.
void ChatViewController::sendPickedMovie(const std::filesystem::path& movie) {
  std::weak_ptr<ChatViewController> weak = weakSelf();
  Mpeg4Converter::convert2Mp4(app(), movie, [weak, movie](std::optional<std::filesystem::path> converted) {
    auto self = weak.lock();
    if (!self) return;
    if (!converted) return self->hint("视频失败");
    std::error_code ignored;
    // The source is deleted only once a converted file exists, so a failed conversion leaves it in
    // place. The error_code overload does not throw, so a file that cannot be removed does not
    // stop the send.
    std::filesystem::remove(movie, ignored);
    self->sendVideoMessage(*converted);
  });
}

void ChatViewController::resend(const MessageModelPtr& model) {
  if (!model || !model->message) return;
  const ImDeliveryState state = model->message->deliveryState;
  // A message still on its way is never sent twice.
  if (state == ImDeliveryState::pending || state == ImDeliveryState::delivering) return;
  // Rows live in section 0. A message that is not among the rows is still sent again, just without
  // a reload.
  if (auto row = ChatRowList::rowOfMessage(dataSource_, model->messageId()))
    table_->reloadRows({IndexPath{0, static_cast<int>(*row)}});
  if (ImClient* im = client()) im->resendMessage(model->message);
}

// ---- the input bar

void ChatViewController::keyBoardHidden() {
  if (toolBar_) toolBar_->endEditing();
}

// Fits the table into the space above the input area, which takes up `height` points at the
// bottom. In a view 568 points high, a height of 216 leaves a table 352 points high starting at y
// 0; x and width are kept.
void ChatViewController::didChangeFrameToHeight(double height) {
  if (!table_) return;
  const Rect frame = table_->frame();
  const Rect above{frame.x, 0, frame.width, view()->bounds().height - height};
  std::weak_ptr<ChatViewController> weak = weakSelf();
  // Scrolling waits for the end of the animation, because where the bottom lies depends on the
  // table's final height. The completion holds the screen weakly, as it may be gone 0.3 seconds
  // later.
  app().shared<Animator>().run(Animation({.duration = seconds(0.3)}).frame(table_, above).onComplete([weak](bool) {
    if (auto self = weak.lock()) self->scrollViewToBottom(false);
  }));
}

// The edit menu is one shared object, so its items are emptied here before the text view starts
// editing.
void ChatViewController::inputTextViewWillBeginEditing(TextView&) { app().shared<EditMenu>().setItems({}); }

// Only a wholly empty text is dropped; one made of spaces is sent, since nothing is trimmed.
void ChatViewController::didSendText(const std::string& text) {
  if (!text.empty()) sendTextMessage(text);
}

// True only when the permission answer arrives during this call. If the user is still looking at
// the prompt the result is false, and a grant given afterwards starts nothing by itself: the next
// attempt to record asks again and then gets its answer.
bool ChatViewController::canRecord() {
  AudioSession* session = app().find<AudioSession>();
  if (!session) return false;
  // The prompt may answer later, after this frame (or the board) is gone:
  // the answer lives in shared storage and reaches it only while the board lives.
  auto answer = std::make_shared<std::optional<bool>>();
  session->requestRecordPermission([answer, weak = weakSelf()](bool granted) {
    if (weak.lock()) *answer = granted;
  });
  // A prompt still open is no permission yet.
  return answer->value_or(false);
}

void ChatViewController::didStartRecordingVoiceAction(DXRecordView& overlay) {
  // The permission check comes first, so without it neither the overlay appears nor the client
  // starts recording.
  if (!canRecord()) return;
  overlay.setCenter(view()->bounds().center());
  view()->addSubview(overlay.shared());
  if (ImClient* im = client())
    if (auto failed = im->startRecording()) app().log().debug("recording did not start: " + failed->description);
}

void ChatViewController::didCancelRecordingVoiceAction(DXRecordView&) {
  if (ImClient* im = client()) im->cancelRecording();
}

void ChatViewController::didFinishRecoingVoiceAction(DXRecordView&) {
  ImClient* im = client();
  if (!im) return;
  std::weak_ptr<ChatViewController> weak = weakSelf();
  // The recording comes back through a callback, which sends the voice only if the screen still
  // exists. The not-started error has a hint of its own; every other error is shown as a recording
  // that was too short.
  im->stopRecording([weak](const ImResult<ImVoice>& recorded) {
    auto self = weak.lock();
    if (!self) return;
    if (recorded) return self->sendAudioMessage(recorded.value());
    if (recorded.error().code == ImErrorCode::recordingNotStarted)
      self->app().shared<ScreenHud>().showHint("记录尚未开始", -40);
    else
      self->hint("录音时间太短");
  });
}

// ---- the more panel

void ChatViewController::setShowPicker(bool shown) { app().shared<SettingsStore>().setPlain("isShowPicker", Json(shown)); }

// Opens the camera or the album and sends what was picked. The "isShowPicker" setting is true from
// before the picker opens until its result arrives.
void ChatViewController::presentPicker(MediaSource source, bool images, bool movies) {
  setShowPicker(true);
  keyBoardHidden();
  PhotoLibrary* library = app().find<PhotoLibrary>();
  if (!library) return;
  std::weak_ptr<ChatViewController> weak = weakSelf();
  PickOptions options;
  options.source = source;
  options.images = images;
  options.movies = movies;
  library->pick(options, [weak](PickResult result) {
    auto self = weak.lock();
    if (!self) return;
    // Cleared before the status is looked at, so a cancelled or empty pick resets the setting as
    // well.
    self->setShowPicker(false);
    if (result.status != PickResult::Status::picked || result.items.empty()) return;
    // Only the first item is sent, however many the result holds.
    const PickedMedia& picked = result.items.front();
    // A movie goes through conversion, from movieFile when that is set and otherwise from
    // sourceFile. Any other kind is sent directly as an image.
    if (picked.kind == MediaKind::movie)
      self->sendPickedMovie(picked.movieFile.empty() ? picked.sourceFile : picked.movieFile);
    else
      self->sendImageMessage(picked.sourceFile);
  });
}

void ChatViewController::moreViewTakePicAction(DXChatBarMoreView&) { presentPicker(MediaSource::camera, true, false); }

// The album offers images and movies together, so the kind of the picked item decides how it is
// sent; each camera action allows just one of them.
void ChatViewController::moreViewPhotoAction(DXChatBarMoreView&) {
  presentPicker(MediaSource::savedPhotosAlbum, true, true);
}

void ChatViewController::moreViewVideoAction(DXChatBarMoreView&) { presentPicker(MediaSource::camera, false, true); }

void ChatViewController::moreViewLocationAction(DXChatBarMoreView&) {
  keyBoardHidden();
  auto picker = std::make_shared<LocationViewController>(app());
  // The location screen gets only a weak reference to this one, so pushing it creates no ownership
  // cycle.
  picker->setDelegate(std::weak_ptr<LocationViewDelegate>(weakSelf().lock()));
  // Without a stack nothing is pushed, and the new screen is released on return.
  if (BoardStack* own = stack()) own->push(picker, true);
}

// The call is not started here: the chatter's name is posted, and an observer of
// "callOutWithChatter" has to act on it.
void ChatViewController::moreViewAudioCallAction(DXChatBarMoreView&) {
  app().notifications().post("callOutWithChatter", chatter_);
}

void ChatViewController::moreGiftAction(DXChatBarMoreView&) {
  auto gifts = Board::make<ChatGiftBoard_iPhone>(app());
  // Title, group flag and chatter are all set before the board is presented, so it has them when
  // it appears.
  gifts->setUserTitle(navigationItem().title());
  gifts->setIsChatGroup(isGroup_);
  gifts->setChatter(chatter_);
  gifts->setPresentationStyle(PresentationStyle::overCurrentContext);
  present(gifts, true);
}

}  // namespace qzv
