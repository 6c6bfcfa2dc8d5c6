/*
 * Runs the voice and video introductions for the editor board: sheets raise signals on that board,
 * which calls back into the methods here, and requests are sent in its name so that replies arrive
 * there too. A new video passes through pick, conversion and upload, with videoUnderWay_ blocking
 * a second recording until the conversion ends. Callbacks that may outlive this object check
 * alive_ first. Accepted changes end in changed(), apart from a new voice, which is settled when
 * the recorder closes.
 */
#include "profiles/UserEditIntroductions.h"

#include "accounts/CurrentUserStore.h"
#include "accounts/LoginModel.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/device/Mpeg4Converter.h"
#include "platform/device/PhotoLibrary.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/board/Board.h"
#include "platform/ui/dialog/ChoiceSheet.h"
#include "platform/ui/tips/ToastCenter.h"
#include "profiles/IntroductionMovie.h"
#include "profiles/MemberRows.h"
#include "profiles/UserEditAudioBoard_iPhone.h"
#include "profiles/VoiceIntroduction.h"

#include <string>

namespace qzv {

namespace {

constexpr Duration longestVideo = seconds(8);

}  // namespace

UserEditIntroductions::UserEditIntroductions(Board& editor, LoginModel& login, std::function<void()> accepted)
    : editor_(editor),
      login_(login),
      accepted_(std::move(accepted)),
      voice_(std::make_unique<VoiceIntroduction>(editor.app(), VoiceIntroduction::Rule::restartEachTap)) {}

UserEditIntroductions::~UserEditIntroductions() = default;

Json UserEditIntroductions::storedMember() const {
  auto record = editor_.app().shared<CurrentUserStore>().read();
  return record ? *record : Json::object();
}

// Playing and deleting are offered only when `present` is true, while adding and cancelling are
// always there. The editor is made the signal owner because the handlers for these choices are
// registered on it.
void UserEditIntroductions::showSheet(std::string title, bool present, std::string_view play,
                                      std::string_view playTitle, std::string_view add, std::string_view remove) {
  auto sheet = ChoiceSheet::make(editor_.app(), std::move(title));
  if (present) sheet->addChoice(std::string(playTitle), std::string(play));
  sheet->addChoice("添加", std::string(add));
  if (present) sheet->addChoice("删除", std::string(remove));
  sheet->addChoice("取消", "", ChoiceRole::cancel);
  sheet->setSignalOwner(editor_);
  sheet->showInWindow();
}

void UserEditIntroductions::voiceSheet() {
  showSheet("音频介绍", MemberRows::hasText(storedMember(), "user_audio"), MUSIC_LISTEN, "试听", MUSIC_ADD,
            MUSIC_DELETE);
}

void UserEditIntroductions::videoSheet() {
  showSheet("视频介绍", MemberRows::hasText(storedMember(), "user_vedio"), MOVIE_PLAY, "预览", MOVIE_ADD,
            MOVIE_DELETE);
}

// The record is read again instead of relying on what the sheet saw, as the voice may be gone by
// the time the choice is made.
void UserEditIntroductions::listen() {
  const Json member = storedMember();
  if (!MemberRows::hasText(member, "user_audio")) {
    editor_.app().shared<ToastCenter>().showMessage(editor_, std::string(noVoiceText));
    return;
  }
  voice_->play(textAt(member, "user_audio"));
}

void UserEditIntroductions::stopVoice() { voice_->release(); }

void UserEditIntroductions::recordVoice() {
  voice_->release();
  auto recorder = Board::make<UserEditAudioBoard_iPhone>(editor_.app(), editor_);
  // Taken before the pointer is moved into present(). Being weak, it does not keep the recorder
  // alive once the board is gone.
  recorder_ = recorder;
  editor_.present(std::move(recorder), true);
}

// Clearing recorder_ first makes a repeated DISMISS return at the check above it, so the member is
// read once per recording.
void UserEditIntroductions::recorderClosed() {
  auto recorder = recorder_.lock();
  if (!recorder) return;
  recorder_.reset();
  accepted_();
  recorder->dismiss(true);
  login_.getUserInfo(&editor_);
}

// Only sends the request; the stored path and the tip wait for voiceDeleted(), so a refused
// deletion changes nothing here.
void UserEditIntroductions::deleteVoice() { login_.deleteMusic(&editor_); }

void UserEditIntroductions::playVideo() {
  const Json member = storedMember();
  if (!MemberRows::hasText(member, "user_vedio")) {
    editor_.app().shared<ToastCenter>().showMessage(editor_, std::string(noVideoText));
    return;
  }
  IntroductionMovie::play(editor_.app(), textAt(member, "user_vedio"));
}

void UserEditIntroductions::recordVideo() {
  auto* library = editor_.app().find<PhotoLibrary>();
  // Returns without a tip when a video is already being recorded or converted, or when the device
  // offers no library or camera.
  if (videoUnderWay_ || !library || !library->isSourceTypeAvailable(MediaSource::camera)) return;
  videoUnderWay_ = true;
  PickOptions options;
  options.source = MediaSource::camera;
  options.images = false;
  options.movies = true;
  options.maxMovieDuration = longestVideo;
  // The camera can finish after the editor is gone. The weak copy expires with this object, and
  // the callback must test it before it touches a member.
  std::weak_ptr<bool> alive = alive_;
  library->pick(options, [this, alive](PickResult result) {
    if (alive.expired()) return;
    // A cancelled pick ends silently and a failed one is logged; both must clear the flag, or no
    // further video could be recorded.
    if (result.status != PickResult::Status::picked || result.items.empty()) {
      if (result.status == PickResult::Status::failed) editor_.app().log().info("no video recorded: " + result.error);
      videoUnderWay_ = false;
      return;
    }
    const PickedMedia& movie = result.items.front();
    // A filled movieFile is a copy made for this pick and may be deleted after conversion.
    // Otherwise sourceFile is used and left in place.
    const bool ownCopy = !movie.movieFile.empty();
    videoRecorded(ownCopy ? movie.movieFile : movie.sourceFile, ownCopy);
  });
}

// The callback captures the path by value, because `recorded` refers into the pick result, which
// is gone by the time the conversion reports back.
void UserEditIntroductions::videoRecorded(const std::filesystem::path& recorded, bool ownCopy) {
  std::weak_ptr<bool> alive = alive_;
  Mpeg4Converter::convert2Mp4(editor_.app(), recorded,
                              [this, alive, recorded, ownCopy](std::optional<std::filesystem::path> converted) {
                                if (!alive.expired()) videoConverted(recorded, ownCopy, converted);
                              });
}

void UserEditIntroductions::videoConverted(const std::filesystem::path& recorded, bool ownCopy,
                                           const std::optional<std::filesystem::path>& converted) {
  // The camera's recording is the picker's copy for this board alone; a
  // library's file is never removed.
  std::error_code error;
  // A file that cannot be removed is only logged, and the upload goes ahead.
  if (ownCopy && std::filesystem::exists(recorded, error) && !std::filesystem::remove(recorded, error))
    editor_.app().log().info("failed to remove file, error:" + error.message() + ".");
  // Cleared before the outcome is examined, so a failed conversion also lets the member try again.
  videoUnderWay_ = false;
  auto& settings = editor_.app().shared<SettingsStore>();
  if (!converted) {
    // Forgets the path of an earlier video, so that it is not taken for the one that just failed.
    settings.remove(videoPathKey);
    editor_.app().shared<ToastCenter>().showMessage(editor_, std::string(uploadFailedText));
    return;
  }
  // Must be stored before uploadVideo(), which hands no path to the login model.
  settings.set(videoPathKey, Json(converted->string()));
  uploadVideo();
}

void UserEditIntroductions::uploadVideo() {
  editor_.app().shared<ToastCenter>().showLoading(editor_);
  login_.uploadVideo(&editor_);
}

void UserEditIntroductions::deleteVideo() { login_.deleteVideo(&editor_); }

// Shows the tip before asking for the member again; the board's handler for that read leaves the
// tip up.
void UserEditIntroductions::changed(std::string_view tip) {
  editor_.app().shared<ToastCenter>().showMessage(editor_, std::string(tip));
  login_.getUserInfo(&editor_);
  accepted_();
}

void UserEditIntroductions::videoUploaded() { changed(uploadedText); }

// Forgets the local path only now that the server has confirmed the deletion.
void UserEditIntroductions::videoDeleted() {
  editor_.app().shared<SettingsStore>().remove(videoPathKey);
  changed(deletedText);
}

void UserEditIntroductions::voiceDeleted() {
  editor_.app().shared<SettingsStore>().remove(musicPathKey);
  changed(deletedText);
}

}  // namespace qzv
