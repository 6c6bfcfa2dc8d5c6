/*
 * Records from a WAV file, a generated tone or silence into a CAF file on the test clock, then
 * checks the file's bytes, the meters and the reported time. A recorder from recorderOn is started
 * with record, receives its input as the clock advances, and refreshes its levels when
 * updateMeters is called. The later tests turn to the neighbours: the conversion done by the input
 * itself, the errors of makeRecorder and the permission answer of the session.
 */
#include "platform/device/AudioInput.h"
#include "platform/device/CafWriter.h"
#include "platform/device/LocalAudioDevice.h"
#include "platform/device/LocalAudioSession.h"

#include "tests/support/TestApp.h"
#include "tests/support/device/MediaFixtures.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <fstream>

namespace qzv {
namespace {

class AudioRecorderTest : public ::testing::Test {
 protected:
  // The device is a local that is gone on return, so the recorder must not depend on it. The
  // default format works out as 11025 Hz with two 16-bit channels, on which the sizes in the tests
  // rest. A failed make gives null.
  std::unique_ptr<AudioRecorder> recorderOn(const std::string& input) {
    LocalAudioDevice device(app.app(), input);
    auto made = device.makeRecorder(file, RecordingFormat{});
    EXPECT_TRUE(made) << made.error();
    return made ? std::move(made).value() : nullptr;
  }

  test::TestApp app;
  std::filesystem::path file = app->documentsDir() / "myRecord.caf";
  std::filesystem::path wav = app.dataDir() / "voice.wav";
};

TEST_F(AudioRecorderTest, RecordsTheWavFileAsPcmAfterA4096ByteHeader) {
  test::MediaFixtures::writeWav(wav, 440, 2.0, 11025, 2);
  auto recorder = recorderOn(wav.string());
  ASSERT_TRUE(recorder->record());
  app.advance(1.0);
  EXPECT_DOUBLE_EQ(recorder->currentTime(), 1.0);
  recorder->stop();
  EXPECT_FALSE(recorder->isRecording());
  // One second is 11025 frames of 4 bytes, two channels of 16 bits each, so 44100 bytes follow the
  // header.
  EXPECT_EQ(std::filesystem::file_size(file), CafWriter::headerBytes + 11025u * 4);

  // The recorded frames are the WAV file's frames.
  std::ifstream in(file, std::ios::binary);
  // The samples begin right after the fixed-size header. Reading them straight into shorts expects
  // them in the host's byte order.
  in.seekg(CafWriter::headerBytes);
  std::vector<short> recorded(11025 * 2);
  in.read(reinterpret_cast<char*>(recorded.data()), static_cast<std::streamsize>(recorded.size() * 2));
  SF_INFO info{};
  SNDFILE* source = sf_open(wav.c_str(), SFM_READ, &info);
  std::vector<short> original(11025 * 2);
  sf_readf_short(source, original.data(), 11025);
  sf_close(source);
  EXPECT_EQ(recorded, original);

  // And the file is a sound file another reader understands.
  SF_INFO caf{};
  SNDFILE* reread = sf_open(file.c_str(), SFM_READ, &caf);
  ASSERT_NE(reread, nullptr) << sf_strerror(nullptr);
  EXPECT_EQ(caf.samplerate, 11025);
  EXPECT_EQ(caf.channels, 2);
  EXPECT_EQ(caf.frames, 11025);
  sf_close(reread);
}

TEST_F(AudioRecorderTest, AToneMetersAboveSilenceAndTheLevelFallsWhenTheInputEnds) {
  test::MediaFixtures::writeWav(wav, 300, 0.5, 22050, 1, 0.5);  // half a second, then the file ends
  auto recorder = recorderOn(wav.string());
  ASSERT_TRUE(recorder->record());
  app.advance(0.3);
  recorder->updateMeters();
  float tone = recorder->averagePower(0);
  EXPECT_NEAR(tone, -9.0f, 1.5f);  // a sine at half of full scale: 20 log10(0.5 / sqrt 2)
  EXPECT_GE(recorder->peakPower(0), tone);
  // This window runs from 0.3 s to 0.8 s: 0.2 s of tone, then 0.3 s past the end of the input.
  app.advance(0.5);
  recorder->updateMeters();  // this window mixes the end of the tone with silence
  app.advance(0.3);
  recorder->updateMeters();
  // Silence has no finite decibel value, since the logarithm of zero is minus infinity, so the
  // meter stops at a floor of -160.
  EXPECT_EQ(recorder->averagePower(0), -160.0f);
  // The input is mono, yet the second channel can be metered because the recording is stereo.
  EXPECT_EQ(recorder->averagePower(1), -160.0f);
}

TEST_F(AudioRecorderTest, GeneratedToneAndSilenceInputs) {
  auto toneRecorder = recorderOn("tone:440");
  toneRecorder->record();
  app.advance(0.1);
  toneRecorder->updateMeters();
  EXPECT_GT(toneRecorder->averagePower(0), -20.0f);
  toneRecorder->stop();

  auto quiet = recorderOn("silence");
  quiet->record();
  app.advance(0.1);
  quiet->updateMeters();
  EXPECT_EQ(quiet->averagePower(0), -160.0f);
  EXPECT_EQ(quiet->currentTime(), 0.1);
  quiet->stop();
  // Stop sets the recorder's time back to zero.
  EXPECT_EQ(quiet->currentTime(), 0.0);
}

TEST_F(AudioRecorderTest, ANewRecordingReplacesTheFile) {
  auto recorder = recorderOn("tone:440");
  recorder->record();
  app.advance(2.0);
  recorder->stop();
  recorder->record();
  app.advance(0.5);
  recorder->stop();
  // Only the second take counts: 11025 * 0.5 is 5512.5, cut to 5512 frames, which makes 22048
  // bytes. Appending to the first take would leave its 88200 bytes in the file as well.
  EXPECT_EQ(std::filesystem::file_size(file), CafWriter::headerBytes + static_cast<std::uintmax_t>(11025 * 0.5) * 4);
}

TEST_F(AudioRecorderTest, InputsResampleToTheRecordingFormat) {
  test::MediaFixtures::writeWav(wav, 1000, 1.0, 44100, 1);
  // Opens the input without a recorder and asks for a quarter of the file's rate and twice its
  // channels, so both conversions are at work. One second comes out as 11025 frames, or 22050
  // samples.
  auto input = AudioInput::open(wav.string(), 11025, 2);
  ASSERT_TRUE(input) << input.error();
  auto first = input.value().read(11025);
  ASSERT_EQ(first.size(), 11025u * 2);
  // Samples are interleaved: 200 and 201 are the left and right of frame 100.
  EXPECT_EQ(first[200], first[201]);  // mono duplicated to both channels
  int loud = 0;
  for (short sample : first) loud += std::abs(sample) > 8000;
  // More than half of the 22050 samples must be loud, which fails if the converted tone is silent
  // or stops early.
  EXPECT_GT(loud, 11025);  // the tone fills the converted second
  auto after = input.value().read(100);
  // Reading past the end still gives samples, close to zero; the margin of 200 allows for a
  // remainder from the resampling.
  EXPECT_TRUE(std::all_of(after.begin(), after.end(), [](short s) { return std::abs(s) < 200; }));
}

TEST_F(AudioRecorderTest, RecordersThatCannotBeMadeSayWhy) {
  struct Case {
    const char* input;
    std::filesystem::path target;
    RecordingFormat format;
    const char* says;
  } cases[] = {
      {"missing.wav", file, {}, "missing.wav"},
      {"tone:abc", file, {}, "bad tone"},
      {"tone:440", app.dataDir() / "no-folder" / "x.caf", {}, "folder does not exist"},
      {"tone:440", file, {11025, 2, 24, true}, "unsupported recording format"},
      {"tone:440", file, {11025, 6, 16, true}, "unsupported recording format"},
  };
  // Each case breaks one thing: a file that is absent, a tone without a number, a target folder
  // that is absent, 24-bit samples, six channels. The error must contain the text in says.
  for (const auto& c : cases) {
    std::string input = c.input;
    // A bare file name is placed in the data folder; tone inputs are no paths and pass unchanged.
    if (input.rfind("tone:", 0) != 0) input = (app.dataDir() / input).string();
    LocalAudioDevice device(app.app(), input);
    auto made = device.makeRecorder(c.target, c.format);
    ASSERT_FALSE(made) << c.input;
    EXPECT_NE(made.error().find(c.says), std::string::npos) << made.error();
  }
  // The refused recorders must leave no file at the target, not even an empty one.
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(AudioRecorderTest, RecordPermissionFollowsWhetherTheInputOpens) {
  test::MediaFixtures::writeWav(wav, 440, 0.2, 11025, 1);
  for (auto [input, granted] : {std::pair{wav.string(), true}, std::pair{std::string("tone:440"), true},
                                std::pair{(app.dataDir() / "gone.wav").string(), false}}) {
    LocalAudioSession session(input);
    std::optional<bool> answer;
    session.requestRecordPermission([&](bool yes) { answer = yes; });
    ASSERT_TRUE(answer.has_value()) << "answered before returning";
    EXPECT_EQ(*answer, granted) << input;
  }
}

}  // namespace
}  // namespace qzv
