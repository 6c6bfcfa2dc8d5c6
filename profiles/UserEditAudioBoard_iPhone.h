// The voice introduction recorder, presented by the profile editor over
// itself: one button starts and stops a recording of at most 8 seconds
// ("#activeTime" counts the seconds, five bars meter the level), and a
// stopped recording is encoded to MP3 and uploaded through the shared
// LoginModel as the member's voice introduction. The first tick after
// 8.0 seconds stops the recording and asks "上传" or "取消".
//
// The recording is "myRecord.caf" of the documents folder (audio from byte
// 4096 on), the encoding "userAudio.mp3" beside it; the setting "musicStr"
// names the file the upload sends: removed at load, the recording once the
// recorder exists, the encoding after a conversion. A conversion that fails
// uploads nothing ("上传失败！"). Accepted: "上传成功！" over the editor and
// DISMISS; refused, "修改失败！"; failed, "上传失败！"; either way the member
// may record again. The close button stops a recording, uploads nothing
// and raises DISMISS. DISMISS (class "UserEditAudioBoard_iPhone", no
// object) goes to the editor that made the board, which closes it.
//
// Made with Board::make<UserEditAudioBoard_iPhone>(app, editor). Main-loop
// thread only.
#pragma once

#include "platform/ui/board/Board.h"
#include "platform/ui/dialog/AlertDialogDelegate.h"

#include <filesystem>
#include <memory>
#include <string_view>

namespace qzv {

class AudioRecorder;
class LoginModel;
class RepeatingTimer;

class UserEditAudioBoard_iPhone : public Board, public AlertDialogDelegate {
 public:
  static constexpr std::string_view declaredClass = "UserEditAudioBoard_iPhone";
  static constexpr std::string_view DISMISS = "DISMISS";
  static constexpr std::string_view musicPathKey = "musicStr";
  static constexpr std::string_view recordFile = "myRecord.caf";
  static constexpr std::string_view mp3File = "userAudio.mp3";
  static constexpr double limitSeconds = 8.0;
  static constexpr double tickSeconds = 0.1;
  static constexpr int barCount = 5;
  static constexpr std::string_view limitMessage = "音频时长超过8秒！";
  static constexpr std::string_view uploadedText = "上传成功！";
  static constexpr std::string_view refusedText = "修改失败！";
  static constexpr std::string_view failedText = "上传失败！";

  UserEditAudioBoard_iPhone(Application& app, Board& editor);
  ~UserEditAudioBoard_iPhone() override;

  // How many of the five bars a level (0 at -160 dB, 1 at 0 dB) shows.
  static int barsFor(double level);

  void alertViewClickedButtonAtIndex(AlertDialog& alert, int buttonIndex) override;

 protected:
  void load() override;
  void createViews() override;
  void didAppear() override;

 private:
  enum class State { idle, recording, limitAlert, sending };

  // The recorder, made at the first use; null (and logged) when none can be made.
  AudioRecorder* audioRecorder();
  void recordTapped();
  void startRecording();
  void tick();
  // Stops the meter and the recording, encodes it and sends the upload.
  void sendRecording();
  bool convert();
  void uploaded(const ApiReply& reply);
  void closeTapped();
  void raiseDismiss();
  void showActive(bool active);

  std::filesystem::path recordPath() const;
  std::weak_ptr<Board> editor_;
  LoginModel* loginModel_ = nullptr;
  std::unique_ptr<AudioRecorder> audioRecorder_;
  std::unique_ptr<RepeatingTimer> timer_;
  std::filesystem::path mp3FilePath_;
  State state_ = State::idle;
};

}  // namespace qzv
