/*
 * Records the voice, meters it and uploads it, driven by state_. A tap moves idle to recording; a
 * second tap, or the upload button of the limit alert, leads to sending, and the upload's outcome
 * leads back to idle. The timer's tick updates the display and enforces the time limit. Recorder
 * and timer are made on first use and reused for later recordings. Conversion has to precede the
 * upload because it writes the MP3 and points the setting at it.
 */
#include "profiles/UserEditAudioBoard_iPhone.h"

#include "accounts/LoginModel.h"
#include "accounts/UserController.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/core/RepeatingTimer.h"
#include "platform/device/AudioDevice.h"
#include "platform/device/AudioSession.h"
#include "platform/device/CafWriter.h"
#include "platform/device/Mp3Encoder.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/dialog/AlertDialog.h"
#include "platform/ui/tips/ToastCenter.h"

#include <cstdio>
#include <string>

namespace qzv {

namespace {

constexpr int sampleRate = 11025;
constexpr const char* barIds[UserEditAudioBoard_iPhone::barCount] = {"#audioOneImg", "#audioTwoImg", "#audioThreeImg",
                                                                      "#audioFourImg", "#audioFiveImg"};

std::string secondsText(const char* format, double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, format, seconds);
  return text;
}

}  // namespace

// The editor must already be owned by a shared_ptr for shared_from_this to work. Only a weak
// reference is kept, so this board does not keep the editor alive.
UserEditAudioBoard_iPhone::UserEditAudioBoard_iPhone(Application& app, Board& editor)
    : Board(app), editor_(std::static_pointer_cast<Board>(editor.shared_from_this())) {
  declareClass(declaredClass);
  setPresentationStyle(PresentationStyle::overCurrentContext);
  handle(declaredClass, "audioButton", [this](ViewSignal&) { recordTapped(); });
  handle(declaredClass, "audioclose", [this](ViewSignal&) { closeTapped(); });
  // Every outcome has to leave the sending state, because recordTapped ignores taps in it:
  // uploaded does so on acceptance, whenNotAccepted otherwise.
  onReply(UserController::uploadMusic, &UserEditAudioBoard_iPhone::uploaded,
          {.failureText = std::string(failedText),
           .refusalText = std::string(refusedText),
           .whenNotAccepted = [this] { state_ = State::idle; }});
}

// Defined here because the header only forward-declares the recorder and timer types, and
// unique_ptr needs them complete to delete them.
UserEditAudioBoard_iPhone::~UserEditAudioBoard_iPhone() = default;

// Upper bounds are inclusive: 0.48 shows two bars, 0.49 three. Even silence keeps one bar lit, and
// values beyond 1 still give five.
int UserEditAudioBoard_iPhone::barsFor(double level) {
  if (level <= 0.20) return 1;
  if (level <= 0.48) return 2;
  if (level <= 0.69) return 3;
  if (level <= 0.76) return 4;
  return 5;
}

void UserEditAudioBoard_iPhone::load() {
  loginModel_ = &bindShared<LoginModel>();
  // Drops the path left by an earlier visit.
  app().shared<SettingsStore>().remove(musicPathKey);
}

void UserEditAudioBoard_iPhone::createViews() { showActive(false); }

void UserEditAudioBoard_iPhone::didAppear() {
  if (auto* session = app().find<AudioSession>()) {
    session->setCategory(AudioCategory::playAndRecord);
    session->setActive(true);
  }
}

std::filesystem::path UserEditAudioBoard_iPhone::recordPath() const {
  return app().documentsDir() / std::string(recordFile);
}

// A failed attempt stores no recorder, so the next tap tries again.
AudioRecorder* UserEditAudioBoard_iPhone::audioRecorder() {
  if (audioRecorder_) return audioRecorder_.get();
  const std::filesystem::path path = recordPath();
  app().shared<SettingsStore>().set(musicPathKey, Json(path.string()));
  auto* device = app().find<AudioDevice>();
  auto made = device ? device->makeRecorder(path, RecordingFormat{.sampleRate = sampleRate, .channels = 2})
                     : DeviceResult<std::unique_ptr<AudioRecorder>>(DeviceError{"no audio device"});
  if (!made) {
    app().log().info("创建录音机对象时发生错误，错误信息：" + made.error());
    return nullptr;
  }
  audioRecorder_ = std::move(made).value();
  return audioRecorder_.get();
}

void UserEditAudioBoard_iPhone::recordTapped() {
  if (state_ == State::recording) {
    sendRecording();
    return;
  }
  // While the limit alert is open or an upload is running, the button does nothing.
  if (state_ != State::idle) return;
  auto* session = app().find<AudioSession>();
  // With no audio session there is no permission to ask for, and recording is tried directly.
  if (!session) return startRecording();
  session->requestRecordPermission(guarded([this](bool granted) {
    // The answer may come after further taps, so the state is checked again; otherwise two granted
    // requests could both start a recording.
    if (state_ != State::idle) return;
    if (granted) return startRecording();
    app().log().info("the microphone is not allowed: nothing is recorded");
  }));
}

void UserEditAudioBoard_iPhone::startRecording() {
  AudioRecorder* recorder = audioRecorder();
  if (!recorder) return;
  query("#activeTime").text(secondsText("%.2fs", recorder->currentTime()));
  if (!recorder->record()) {
    app().log().info("the recording could not start");
    return;
  }
  // Set only once the recorder has really started; after a failure the board stays idle and the
  // next tap is a new attempt.
  state_ = State::recording;
  if (timer_)
    timer_->resume();
  else
    timer_ = std::make_unique<RepeatingTimer>(app().loop(), seconds(tickSeconds), [this] { tick(); });
  showActive(true);
}

void UserEditAudioBoard_iPhone::tick() {
  AudioRecorder* recorder = audioRecorder_.get();
  // Ignores a tick that arrives after the recording has ended.
  if (state_ != State::recording || !recorder) return;
  const double elapsed = recorder->currentTime();
  query("#activeTime").text(secondsText("%.1fs", elapsed));
  // The comparison is strict, so a reading of exactly 8.0 goes on and the next tick above it stops
  // the recording.
  if (elapsed > limitSeconds) {
    recorder->stop();
    timer_->pause();
    // This state blocks the record button until the alert is answered.
    state_ = State::limitAlert;
    auto alert = AlertDialog::make(app(), "提示", std::string(limitMessage), "取消", {"上传"});
    alert->setDelegate(*this);
    alert->show();
    return;
  }
  // The meter values must be refreshed before averagePower is read.
  recorder->updateMeters();
  // Maps -160..0 dB linearly to 0..1, 0.00625 being 1/160. For example, -80 dB gives 80 * 0.00625
  // = 0.5 and three bars; -40 dB gives 0.75 and four.
  const double level = (static_cast<double>(recorder->averagePower(0)) + 160.0) * 0.00625;
  const int shown = barsFor(level);
  // Bars are numbered from zero, so with three shown, bars 0 to 2 are visible and 3 and 4 hidden.
  for (int bar = 0; bar < barCount; ++bar) query(barIds[bar]).hidden(bar >= shown);
}

void UserEditAudioBoard_iPhone::alertViewClickedButtonAtIndex(AlertDialog&, int buttonIndex) {
  if (state_ != State::limitAlert) return;
  // Leaving limitAlert first means a cancel ends ready for a new recording, while an upload moves
  // on to sending.
  state_ = State::idle;
  if (buttonIndex == 1) {
    sendRecording();
    return;
  }
  showActive(false);
}

void UserEditAudioBoard_iPhone::sendRecording() {
  showActive(false);
  // After a tap this ends the running recording, which must happen before convert reads the file;
  // coming from the alert, tick has already stopped both.
  if (audioRecorder_) audioRecorder_->stop();
  if (timer_) timer_->pause();
  state_ = State::sending;
  auto& tips = app().shared<ToastCenter>();
  tips.showLoading(*this);
  if (!convert()) {
    // No request was sent, so no reply will reset the state; it is done here.
    state_ = State::idle;
    tips.showMessage(*this, std::string(failedText));
    return;
  }
  loginModel_->uploadMusic(this);
}

bool UserEditAudioBoard_iPhone::convert() {
  mp3FilePath_ = app().documentsDir() / std::string(mp3File);
  // Encoding starts after the file's header bytes and uses the same sample rate the recorder was
  // given; the two must change together.
  auto encoded = Mp3Encoder::encodeFile(recordPath(), CafWriter::headerBytes, mp3FilePath_, sampleRate,
                                        Mp3Encoder::Empty::flushed);
  if (!encoded) {
    app().log().info("the recording could not be encoded: " + encoded.error());
    return false;
  }
  // Set only after a successful encoding, so the setting never names a failed MP3.
  app().shared<SettingsStore>().set(musicPathKey, Json(mp3FilePath_.string()));
  return true;
}

void UserEditAudioBoard_iPhone::uploaded(const ApiReply&) {
  state_ = State::idle;
  raiseDismiss();
  // The tip goes with the board it lies over; the editor stays.
  if (auto editor = editor_.lock()) app().shared<ToastCenter>().showMessage(*editor, std::string(uploadedText));
}

void UserEditAudioBoard_iPhone::closeTapped() {
  // Only a running recording needs stopping; in the other states closing just raises the signal.
  if (state_ == State::recording) {
    if (audioRecorder_) audioRecorder_->stop();
    if (timer_) timer_->pause();
    state_ = State::idle;
    showActive(false);
  }
  raiseDismiss();
}

void UserEditAudioBoard_iPhone::raiseDismiss() {
  auto editor = editor_.lock();
  // With the editor gone there is nobody to close this board, and the signal is dropped.
  if (!editor) return;
  ViewSignal signal{std::string(declaredClass), std::string(DISMISS)};
  editor->receive(signal);
}

void UserEditAudioBoard_iPhone::showActive(bool active) {
  query("#activeImg").image(active ? "active.png" : "unactive.png");
}

}  // namespace qzv
