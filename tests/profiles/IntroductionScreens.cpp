/*
 * Builds the member records, the open editor and the recording file that the introduction tests
 * start from, and reads back what the app logged and how many level bars show.
 */
#include "tests/profiles/IntroductionScreens.h"

#include "platform/core/Log.h"
#include "platform/ui/services/ServicePages.h"
#include "profiles/UserEditInfoBoard_iPhone.h"

#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

namespace qzv::test {

IntroductionScreens::IntroductionScreens() { installServicePages(app()); }

Json IntroductionScreens::member(const std::string& audio, const std::string& video) {
  Json record = memberRecord(ownId, "qzv10001");
  record["user_audio"] = audio;
  record["user_vedio"] = video;
  return record;
}

// The photo reply is set before the push so that it is ready when the editor opens. `editor` then
// points at the newest one, replacing the pointer from an earlier call.
UserEditInfoBoard_iPhone* IntroductionScreens::openEditor(const Json& record) {
  signedIn(record);
  server.answerJson("qzv.user.img.get", success({{"userImgArray", photos(2)}}));
  if (!screen.top()) open<PageBelow>();
  editor = push<UserEditInfoBoard_iPhone>();
  return editor;
}

bool IntroductionScreens::choose(std::string_view row, std::string_view choice) {
  if (!screen.tap(row)) return false;
  return screen.chooseSheet(choice);
}

// Matches any part of a line, so callers need not know its whole text.
bool IntroductionScreens::logged(std::string_view text) {
  for (const auto& line : app().log().lines())
    if (line.find(text) != std::string::npos) return true;
  return false;
}

void IntroductionScreens::writeRecording(double seconds) {
  constexpr int rate = 11025;
  std::ofstream out(recordingPath(), std::ios::binary | std::ios::trunc);
  out << std::string(4096, '\0');
  // A part of a frame is cut off. Two seconds give 22050 frames, so 44100 samples or 88200 bytes
  // after the header.
  const auto frames = static_cast<std::size_t>(seconds * rate);
  std::vector<std::int16_t> samples;
  samples.reserve(frames * 2);
  for (std::size_t i = 0; i < frames; ++i) {
    const auto value = static_cast<std::int16_t>(12000 * std::sin(2 * M_PI * 440.0 * static_cast<double>(i) / rate));
    // The same value goes in twice, once for each stereo channel.
    samples.push_back(value);
    samples.push_back(value);
  }
  out.write(reinterpret_cast<const char*>(samples.data()), static_cast<std::streamsize>(samples.size() * 2));
}

int IntroductionScreens::barsShown() {
  int shown = 0;
  for (const char* bar : {"#audioOneImg", "#audioTwoImg", "#audioThreeImg", "#audioFourImg", "#audioFiveImg"})
    if (screen.isVisible(bar)) ++shown;
  return shown;
}

}  // namespace qzv::test
