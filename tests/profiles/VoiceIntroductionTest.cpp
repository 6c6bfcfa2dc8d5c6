/*
 * Plays voice introductions without a page, with a fake server for the clip and a fake audio
 * device for the player. A tap fetches the address, then makes a player from the answer, and
 * either step can fail without leaving a player behind. Each play() needs a settle() before its
 * result can be checked.
 */
#include "platform/core/Log.h"
#include "profiles/VoiceIntroduction.h"
#include "tests/profiles/MemberScreens.h"
#include "tests/support/device/FakeAudioPlayer.h"

#include <gtest/gtest.h>

namespace qzv::test {
namespace {

constexpr const char* clip = "http://media.example/voice.mp3";

class VoiceIntroductionTest : public MemberScreens {
 protected:
  // Finds `text` anywhere in a log line, so whatever else the line holds does not matter.
  bool logged(std::string_view text) {
    for (const auto& line : app().log().lines())
      if (line.find(text) != std::string::npos) return true;
    return false;
  }
};

TEST_F(VoiceIntroductionTest, AClipThatCannotBeFetchedOrPlayedPlaysNothingAndTheNextTapTriesAgain) {
  VoiceIntroduction voice(app(), VoiceIntroduction::Rule::fetchOnce);
  server.answer(clip, FakeReply::withStatus(404, ""));
  voice.play(clip);
  settle();
  EXPECT_FALSE(voice.hasPlayer());
  EXPECT_TRUE(devices.audio.playerFiles.empty());

  server.answer(clip, FakeReply::text("not a sound"));
  devices.audio.playerError = "unsupported file";
  voice.play(clip);
  settle();
  EXPECT_FALSE(voice.hasPlayer());
  EXPECT_TRUE(logged("创建播放器过程中发生错误，错误信息：unsupported file"));

  // The server still answers "not a sound". The fake device goes by playerError, not by the bytes,
  // so clearing it is enough for the clip to play.
  devices.audio.playerError.clear();
  voice.play(clip);
  settle();
  EXPECT_TRUE(voice.isPlaying());
  // Three taps, three fetches: even under fetchOnce, neither the 404 nor the clip the player
  // refused counts as fetched.
  EXPECT_EQ(sent(clip), 3u);
}

TEST_F(VoiceIntroductionTest, OnlyWebAddressesAreFetchedAndReleaseStopsThePlay) {
  VoiceIntroduction voice(app(), VoiceIntroduction::Rule::restartEachTap);
  for (const char* address : {"file:///etc/passwd", "/images/voice.mp3", "ftp://media.example/voice.mp3"}) {
    voice.play(address);
    settle();
    EXPECT_TRUE(requests(address).empty()) << address;
  }
  EXPECT_TRUE(server.requests().empty());
  server.answer(clip, FakeReply::text("ID3 clip"));
  voice.play(clip);
  settle();
  ASSERT_TRUE(voice.isPlaying());
  voice.release();
  EXPECT_FALSE(voice.hasPlayer());
  EXPECT_FALSE(voice.isPlaying());
}

}  // namespace
}  // namespace qzv::test
