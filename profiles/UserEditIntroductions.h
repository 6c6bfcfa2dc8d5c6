// The voice and video introductions as the profile editor changes them: the
// sheets of the voice and video rows ("音频介绍": "试听" and "删除" only when
// the stored member has a voice, "添加", "取消"; "视频介绍" the same with
// "预览"), playing, recording and deleting each, and the replies. Every
// change reaches the server at once through the shared LoginModel; an
// accepted one reads the member again, whose reply reloads the editor's
// list. The sheets read the stored member each time they open.
//
// A voice is recorded on UserEditAudioBoard_iPhone, presented over the
// editor; when it closes, the member is read again. A video is recorded with
// the camera (8 seconds at most), converted to an MPEG-4 file of its own off
// the main thread and uploaded once converted, under the loading tip; a
// recording that cannot be converted uploads nothing ("上传失败！").
//
// Owned by the editor board, whose signals and replies it is handed (the
// board registers them; the helper acts for it). Main-loop thread only.
#pragma once

#include "platform/core/Json.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace qzv {

class Board;
class LoginModel;
class VoiceIntroduction;

class UserEditIntroductions {
 public:
  // The signals of the sheets, raised on the editor.
  static constexpr std::string_view MUSIC_LISTEN = "MUSIC_LISTEN";
  static constexpr std::string_view MUSIC_ADD = "MUSIC_ADD";
  static constexpr std::string_view MUSIC_DELETE = "MUSIC_DELETE";
  static constexpr std::string_view MOVIE_PLAY = "MOVIE_PLAY";
  static constexpr std::string_view MOVIE_ADD = "MOVIE_ADD";
  static constexpr std::string_view MOVIE_DELETE = "MOVIE_DELETE";
  static constexpr std::string_view videoPathKey = "videoStr";
  static constexpr std::string_view musicPathKey = "musicStr";
  static constexpr std::string_view noVoiceText = "没有音频！";
  static constexpr std::string_view noVideoText = "没有视频！";
  static constexpr std::string_view uploadedText = "上传成功！";
  static constexpr std::string_view uploadFailedText = "上传失败！";
  static constexpr std::string_view deletedText = "删除成功！";

  // `accepted` runs for every change the server took (and when the recorder
  // closes): leaving the editor then asks nothing.
  UserEditIntroductions(Board& editor, LoginModel& login, std::function<void()> accepted);
  ~UserEditIntroductions();
  UserEditIntroductions(const UserEditIntroductions&) = delete;
  UserEditIntroductions& operator=(const UserEditIntroductions&) = delete;

  // MUSIC and VIDEO of the field row.
  void voiceSheet();
  void videoSheet();
  // The sheets' choices.
  void listen();
  void recordVoice();
  void deleteVoice();
  void playVideo();
  void recordVideo();
  void deleteVideo();
  // The recorder's DISMISS: closes it and reads the member again.
  void recorderClosed();
  // Stops and drops the voice being played.
  void stopVoice();

  // The accepted replies of the editor's own messages.
  void videoUploaded();
  void videoDeleted();
  void voiceDeleted();

 private:
  // The stored member record, or an empty object.
  Json storedMember() const;
  void showSheet(std::string title, bool present, std::string_view play, std::string_view playTitle,
                 std::string_view add, std::string_view remove);
  void videoRecorded(const std::filesystem::path& recorded, bool ownCopy);
  void videoConverted(const std::filesystem::path& recorded, bool ownCopy,
                      const std::optional<std::filesystem::path>& converted);
  void uploadVideo();
  // A change the server took: the tip, the member read again, `accepted_`.
  void changed(std::string_view tip);

  Board& editor_;
  LoginModel& login_;
  std::function<void()> accepted_;
  std::unique_ptr<VoiceIntroduction> voice_;
  std::weak_ptr<Board> recorder_;
  bool videoUnderWay_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace qzv
