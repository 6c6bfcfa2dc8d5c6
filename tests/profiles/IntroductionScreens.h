// Screen tests of the profile editor's voice and video introductions: the
// editor open over a plain page for the signed-in member 10001, whose stored
// record has the given introductions, and readers of the recorder it
// presents.
#pragma once

#include "tests/profiles/MemberScreens.h"

#include <filesystem>
#include <string>

namespace qzv {
class UserEditInfoBoard_iPhone;
}

namespace qzv::test {

class IntroductionScreens : public MemberScreens {
 protected:
  IntroductionScreens();

  static constexpr const char* voiceClip = "http://media.example/voice.mp3";
  static constexpr const char* videoClip = "http://media.example/video.mp4";

  // The signed-in member with these introduction addresses ("" for none).
  static Json member(const std::string& audio, const std::string& video);
  // Signs `record` in and opens the editor on it.
  UserEditInfoBoard_iPhone* openEditor(const Json& record);
  // Opens the row's sheet ("#musicButton" or "#videoButton") and taps `choice`.
  bool choose(std::string_view row, std::string_view choice);
  // Whether a log line holds `text`.
  bool logged(std::string_view text);
  // The recording the recorder writes, and the MP3 beside it.
  std::filesystem::path recordingPath() { return app().documentsDir() / "myRecord.caf"; }
  std::filesystem::path mp3Path() { return app().documentsDir() / "userAudio.mp3"; }
  // A recording file: the 4096-byte container header, then `seconds` of a
  // stereo 16-bit tone at 11025 Hz.
  void writeRecording(double seconds);
  // How many of the five level bars show.
  int barsShown();

  UserEditInfoBoard_iPhone* editor = nullptr;
};

}  // namespace qzv::test
