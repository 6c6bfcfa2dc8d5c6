/*
 * Drives the voice recorder board by taps, against a fake recorder, a fake server and a clock that
 * moves only when a test advances it. The fixture opens the member editor, chooses to add a clip
 * and waits for the recorder, so every test begins with that board on screen. One tap on the
 * record button starts a recording and the next one stops it; the stop leads to encoding and
 * upload, while running past the time limit asks first. The setting "musicStr" follows the clip
 * through these steps, naming the raw recording first and the MP3 once it is encoded. A test that
 * wants an upload has to write the sound file itself before the stopping tap.
 */
#include "platform/device/Mp3Encoder.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/dialog/AlertDialog.h"
#include "profiles/UserEditInfoBoard_iPhone.h"
#include "tests/profiles/IntroductionScreens.h"
#include "tests/support/FileBytes.h"

#include <gtest/gtest.h>

#include <fstream>

namespace qzv::test {
namespace {

class VoiceRecorderTest : public IntroductionScreens {
 protected:
  // The editor is opened for a member without a clip, and only then does the server begin to
  // answer with one. A clip seen later therefore proves that the member was read again after the
  // recorder closed.
  void SetUp() override {
    ASSERT_TRUE(openEditor(member("", "")));
    server.answerJson("qzv.user.info.get", success({{"user", member(voiceClip, "")}}));
    // A leftover value for the board to clear. Without it the check that the setting is gone would
    // pass even if nothing removed it.
    settings().set("musicStr", Json("left over"));
    ASSERT_TRUE(choose("#musicButton", "添加"));
    settle();
  }
  bool recorderShown() { return screen.isVisible("#audioButton"); }
  // Null until a permitted tap has made a recorder; opening the board makes none. Check it before
  // following it.
  FakeAudioRecorder* recorder() { return devices.audio.lastRecorder; }
  // Taps the record button; the recording starts at once.
  void tapRecord() { ASSERT_TRUE(screen.tap("#audioButton")); }
  std::string time() { return screen.text("#activeTime"); }
  // The last voice upload's file part, or an empty one.
  HttpFilePart uploadedFile() {
    auto uploads = requests("qzv.user.audio.upload");
    // Both checks come before back() and front(), which must not be called on an empty list. A
    // test without an upload then fails on its comparisons instead of crashing.
    if (uploads.empty() || uploads.back().files.empty()) return {};
    return uploads.back().files.front();
  }
};

TEST_F(VoiceRecorderTest, TheTimeCountsAndTheFirstTickAfterEightSecondsStopsAndAsks) {
  ASSERT_TRUE(recorderShown());
  EXPECT_FALSE(settings().has("musicStr")) << "removed when the recorder loads";
  tapRecord();
  ASSERT_TRUE(recorder());
  EXPECT_TRUE(recorder()->isRecording());
  EXPECT_EQ(settings().text("musicStr"), recordingPath().string());
  ASSERT_EQ(devices.audio.formats.size(), 1u);
  EXPECT_EQ(devices.audio.formats[0].sampleRate, 11025);
  EXPECT_EQ(devices.audio.formats[0].channels, 2);
  EXPECT_EQ(devices.audio.formats[0].bitDepth, 16);
  EXPECT_TRUE(devices.audio.formats[0].meteringEnabled);
  EXPECT_EQ(time(), "0.00s");
  screen.advance(0.1);
  EXPECT_EQ(time(), "0.1s");
  // 0.1 + 7.9 brings the count to 8.0, which is still allowed because the limit is passed only by
  // a larger value. The next tick, 8.1, stops the recording and raises the question.
  screen.advance(7.9);
  EXPECT_EQ(time(), "8.0s");
  EXPECT_TRUE(recorder()->isRecording()) << "at 8.0 exactly it goes on";
  EXPECT_FALSE(screen.alert());
  screen.advance(0.1);
  EXPECT_EQ(time(), "8.1s");
  EXPECT_FALSE(recorder()->isRecording());
  ASSERT_TRUE(screen.alert());
  EXPECT_EQ(screen.alert()->message(), "音频时长超过8秒！");
  EXPECT_EQ(screen.alertButtons(), (std::vector<std::string>{"取消", "上传"}));
  // The meter stands still while the alert is up.
  screen.advance(1);
  EXPECT_EQ(time(), "8.1s");

  // "取消" keeps the recording, uploads nothing; the next tap records anew.
  ASSERT_TRUE(screen.chooseAlertButton("取消"));
  settle();
  EXPECT_TRUE(requests("qzv.user.audio.upload").empty());
  EXPECT_FALSE(loading());
  tapRecord();
  EXPECT_TRUE(recorder()->isRecording());
  EXPECT_EQ(devices.audio.recorderFiles.size(), 1u) << "one recorder for the board's life";
  // Half a tick is enough to replace the old 8.1s, so the first tick of a new recording does not
  // wait a full interval. After 0.05 + 0.1 = 0.15 seconds the tick at 0.1 is the last one shown.
  screen.advance(0.05);
  EXPECT_EQ(time(), "0.0s") << "the meter resumes at once";
  screen.advance(0.1);
  EXPECT_EQ(time(), "0.1s");
}

TEST_F(VoiceRecorderTest, TheBarsFollowTheLevelAndKeepTheirLastState) {
  tapRecord();
  ASSERT_TRUE(recorder());
  EXPECT_EQ(barsShown(), 0) << "nothing metered yet";
  // The levels noted beside the cases are (decibels + 160) / 160: -128 gives 32 / 160 = 0.20 and
  // -44.8 gives 115.2 / 160 = 0.72. A value on a boundary belongs to the lower count, so -128
  // shows one bar while -127.9, about 0.2006, shows two.
  struct Case {
    float decibels;
    int bars;
  } cases[] = {
      {-160.0f, 1},  // silence
      {-128.0f, 1},  // a level of exactly 0.20
      {-127.9f, 2},  // just above it
      {-96.0f, 2},   // 0.40
      {-64.0f, 3},   // 0.60
      {-44.8f, 4},   // 0.72
      {-16.0f, 5},   // 0.90
      {0.0f, 5},
  };
  for (const Case& c : cases) {
    // The level is set before the clock moves because the bars change on the tick, one tick for
    // each case.
    recorder()->level = c.decibels;
    screen.advance(0.1);
    EXPECT_EQ(barsShown(), c.bars) << c.decibels << " dB";
  }
  // Goes back to one bar first, so that the full level set after the stop would be visible if the
  // meter were still running.
  recorder()->level = -160.0f;
  screen.advance(0.1);
  ASSERT_EQ(barsShown(), 1);
  // With no reply to the upload, neither success nor refusal changes the board while its bars are
  // read.
  server.answer("qzv.user.audio.upload", FakeReply::none());
  writeRecording(1);
  tapRecord();
  recorder()->level = 0.0f;
  screen.advance(1);
  EXPECT_EQ(barsShown(), 1) << "stopped: the bars keep their last state";
}

TEST_F(VoiceRecorderTest, AStoppedRecordingIsEncodedToMp3AndUploaded) {
  tapRecord();
  screen.advance(2);
  // The stopping tap encodes whatever is at the recording path, so the file has to be there before
  // it.
  writeRecording(2);
  // A refusal inside a readable reply. The tip expected below is the board's own 修改失败！ and not the
  // text sent here.
  server.answerJson("qzv.user.audio.upload", envelope("Error", "太长"));
  tapRecord();
  EXPECT_FALSE(recorder()->isRecording());
  EXPECT_TRUE(loading());
  settle();

  EXPECT_EQ(settings().text("musicStr"), mp3Path().string());
  ASSERT_EQ(sent("qzv.user.audio.upload"), 1u);
  EXPECT_EQ(requests("qzv.user.audio.upload")[0].timeout, seconds(30));
  const HttpFilePart file = uploadedFile();
  EXPECT_EQ(file.field, "audio");
  EXPECT_EQ(file.fileName, "userAudio.mp3");
  EXPECT_EQ(file.bytes, fileBytes(mp3Path()));
  // MPEG 2.5 layer III frames at 11025 Hz.
  ASSERT_GE(file.bytes.size(), 3u);
  // Plain char may be signed, in which case 0xFF would read as -1 and the comparisons would fail.
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(file.bytes[i]); };
  // A frame header starts with eleven set bits, then two bits of version, two of layer and, in the
  // third byte, two of sample rate. A second byte of 0xE3, binary 11100011, would pass: its top
  // three bits are set, version is 00 and layer is 01.
  EXPECT_EQ(byte(0), 0xFF);
  EXPECT_EQ(byte(1) & 0xE0, 0xE0);
  EXPECT_EQ((byte(1) >> 3) & 0x3, 0x0) << "MPEG 2.5";
  EXPECT_EQ((byte(1) >> 1) & 0x3, 0x1) << "layer III";
  EXPECT_EQ((byte(2) >> 2) & 0x3, 0x0) << "11025 Hz";
  // Two seconds of 11025 stereo 16-bit samples are 2 * 11025 * 4 = 88200 bytes, so the upper bound
  // is 22050. The lower bound rules out a file that holds little more than the encoder's flush.
  EXPECT_GT(file.bytes.size(), 2000u);
  EXPECT_LT(file.bytes.size(), 2u * 11025 * 4 / 4) << "under a quarter of the PCM";

  // Refused: the board stays; a new recording replaces the old one.
  EXPECT_EQ(tip(), "修改失败！");
  EXPECT_TRUE(recorderShown());
  screen.advance(2);
  tapRecord();
  EXPECT_TRUE(recorder()->isRecording());
  screen.advance(0.5);
  // Only the container header this time: the MP3 holds what the flush gives.
  std::ofstream(recordingPath(), std::ios::binary | std::ios::trunc) << std::string(4096, '\0');
  const std::filesystem::path alone = app().dataDir() / "alone.caf";
  std::filesystem::copy_file(recordingPath(), alone);
  // The expected bytes come from the same encoder, run on a copy of the same 4096-byte file.
  // Skipping 4096 bytes leaves no samples, and with Empty::flushed that still succeeds and writes
  // a file to compare with.
  ASSERT_TRUE(Mp3Encoder::encodeFile(alone, 4096, app().dataDir() / "flush.mp3", 11025, Mp3Encoder::Empty::flushed));
  // A failed request gives the tip 上传失败！, unlike the refused one above, which gives 修改失败！.
  server.answer("qzv.user.audio.upload", FakeReply::withStatus(500, "oops"));
  tapRecord();
  settle();
  ASSERT_EQ(sent("qzv.user.audio.upload"), 2u);
  EXPECT_EQ(uploadedFile().bytes, fileBytes(app().dataDir() / "flush.mp3"));
  EXPECT_LT(uploadedFile().bytes.size(), 2000u);
  EXPECT_EQ(tip(), "上传失败！");
  EXPECT_FALSE(loading());
  EXPECT_TRUE(recorderShown());
}

TEST_F(VoiceRecorderTest, AnAcceptedUploadClosesTheRecorderAndTheEditorReadsTheMember) {
  tapRecord();
  screen.advance(1);
  writeRecording(1);
  server.answerJson("qzv.user.audio.upload", success({{"url", voiceClip}}));
  tapRecord();
  // While the upload is on its way the loading tip takes the taps.
  EXPECT_FALSE(screen.tap("#audioButton"));
  EXPECT_FALSE(recorder()->isRecording());
  settle();
  EXPECT_EQ(sent("qzv.user.audio.upload"), 1u);
  EXPECT_FALSE(recorderShown());
  // Compares pointers: the board on top must be the very editor that was open before, not a new
  // one.
  EXPECT_EQ(top<UserEditInfoBoard_iPhone>(), editor);
  EXPECT_EQ(tip(), "上传成功！");
  EXPECT_EQ(sent("qzv.user.info.get"), 1u);
  EXPECT_TRUE(editor->edited());
  // The member read again: the sheet now offers to listen.
  screen.advance(2);
  ASSERT_TRUE(screen.tap("#musicButton"));
  EXPECT_EQ(screen.sheetChoices(), (std::vector<std::string>{"试听", "添加", "删除", "取消"}));
}

TEST_F(VoiceRecorderTest, ClosingUploadsNothingAndStillReadsTheMember) {
  struct Case {
    const char* what;
    bool recording;
  } cases[] = {{"without recording", false}, {"while recording", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The first pass uses the recorder opened by the fixture; it closes that one, so the second
    // pass has to open another.
    if (!recorderShown()) {
      ASSERT_TRUE(choose("#musicButton", "添加"));
      settle();
    }
    // Drops the requests of the fixture and of the pass before, so that the single member read
    // counted below belongs to this closing.
    server.clearRequests();
    if (c.recording) {
      tapRecord();
      screen.advance(1);
      writeRecording(1);
    }
    ASSERT_TRUE(screen.tap("#audioclose"));
    // The recorder goes with the board once it has slid away.
    if (c.recording) {
      EXPECT_FALSE(recorder()->isRecording());
    }
    settle();
    EXPECT_FALSE(recorderShown());
    EXPECT_TRUE(requests("qzv.user.audio.upload").empty());
    // No MP3 on disk shows that closing skips the encoding too, not just the upload, even when a
    // recording was under way.
    EXPECT_FALSE(std::filesystem::exists(mp3Path()));
    EXPECT_EQ(sent("qzv.user.info.get"), 1u);
    EXPECT_TRUE(editor->edited());
  }
}

TEST_F(VoiceRecorderTest, WithoutARecorderOrARecordingNothingIsRecordedOrUploaded) {
  // A refused microphone records nothing.
  devices.audioSession.permission = false;
  tapRecord();
  screen.advance(1);
  EXPECT_FALSE(recorder());
  EXPECT_EQ(time(), "0.00s");

  // A recorder that cannot be made is logged; the next tap tries again.
  devices.audioSession.permission = true;
  devices.audio.recorderError = "no input";
  tapRecord();
  screen.advance(1);
  EXPECT_TRUE(logged("创建录音机对象时发生错误，错误信息：no input"));
  EXPECT_FALSE(recorder());
  // The path is stored before the recorder is made, so it stays set although making the recorder
  // failed.
  EXPECT_EQ(settings().text("musicStr"), recordingPath().string());
  devices.audio.recorderError.clear();
  // While the microphone question is open nothing records; the answer starts it.
  devices.audioSession.answersAtOnce = false;
  tapRecord();
  EXPECT_FALSE(recorder());
  devices.audioSession.answerPrompt(true);
  ASSERT_TRUE(recorder());
  EXPECT_TRUE(recorder()->isRecording());
  // The failed attempt counts as one file and this recorder as the second; the refused microphone
  // never got that far.
  EXPECT_EQ(devices.audio.recorderFiles.size(), 2u);

  // A recording that cannot be encoded uploads nothing and the board is idle again.
  screen.advance(1);
  // Taking the file away makes the encoding fail when the recording is stopped.
  std::filesystem::remove(recordingPath());
  tapRecord();
  settle();
  EXPECT_TRUE(requests("qzv.user.audio.upload").empty());
  EXPECT_EQ(tip(), "上传失败！");
  EXPECT_FALSE(loading());
  // The setting moves on to the MP3 only after a successful encoding, so here it still names the
  // recording.
  EXPECT_EQ(settings().text("musicStr"), recordingPath().string());
  screen.advance(2);
  tapRecord();
  EXPECT_TRUE(recorder()->isRecording());
}

// There are no steps here because the fixture has already shown the recorder; the checks read the
// audio session it left behind.
TEST_F(VoiceRecorderTest, ShowingTheRecorderSetsThePlayAndRecordConfiguration) {
  EXPECT_EQ(devices.audioSession.category(), AudioCategory::playAndRecord);
  EXPECT_TRUE(devices.audioSession.isActive());
}

}  // namespace
}  // namespace qzv::test
