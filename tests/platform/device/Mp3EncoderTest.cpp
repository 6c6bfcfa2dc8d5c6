/*
 * Records a tone to a CAF file, encodes it with Mp3Encoder and examines the MP3 both as raw bytes
 * and through libsndfile. The other tests give the encoder a recording without a whole audio
 * frame, or no recording at all. They put an older MP3 in place first, so that a stale result
 * cannot pass for a new one.
 */
#include "platform/device/CafWriter.h"
#include "platform/device/LocalAudioDevice.h"
#include "platform/device/Mp3Encoder.h"

#include "tests/support/TestApp.h"
#include "tests/support/device/MediaFixtures.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <fstream>

namespace qzv {
namespace {

std::vector<unsigned char> bytesOf(const std::filesystem::path& file) {
  // A file that cannot be opened gives an empty vector, not an error.
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class Mp3EncoderTest : public ::testing::Test {
 protected:
  void record(double seconds) {
    LocalAudioDevice device(app.app(), "tone:440");
    auto recorder = std::move(device.makeRecorder(caf, RecordingFormat{})).value();
    recorder->record();
    // The recording's length comes from the app's clock, which makes the frame count below exact:
    // 3 x 11025 = 33075.
    app.advance(seconds);
    recorder->stop();
  }
  test::TestApp app;
  std::filesystem::path caf = app->documentsDir() / "myRecord.caf";
  std::filesystem::path mp3 = app->documentsDir() / "userAudio.mp3";
};

TEST_F(Mp3EncoderTest, ARecordingBecomesAnMp3StreamOfPlausibleLength) {
  record(3.0);
  auto encoded = Mp3Encoder::encodeFile(caf, CafWriter::headerBytes, mp3);
  ASSERT_TRUE(encoded) << encoded.error();
  EXPECT_EQ(encoded.value().frames, 3u * 11025);
  auto bytes = bytesOf(mp3);
  ASSERT_EQ(bytes.size(), encoded.value().bytes);
  // MPEG audio frames start with 11 set sync bits; at 11025 Hz they are MPEG 2.5 layer III.
  ASSERT_GE(bytes.size(), 4u);
  EXPECT_EQ(bytes[0], 0xFF);
  EXPECT_EQ(bytes[1] & 0xE0, 0xE0);
  // For a second byte of 0xE3, binary 111 00 01 1, the shift drops the last bit and the mask keeps
  // 01, the code for layer III.
  EXPECT_EQ((bytes[1] >> 1) & 0x3, 0x1) << "layer III";
  // Three seconds of voice-grade VBR: more than 8 kbit/s, less than 160 kbit/s.
  EXPECT_GT(bytes.size(), 3u * 1000);
  EXPECT_LT(bytes.size(), 3u * 20000);

  SF_INFO info{};
  if (SNDFILE* decoded = sf_open(mp3.c_str(), SFM_READ, &info)) {
    EXPECT_EQ(info.samplerate, 11025);
    // An MP3 holds whole frames of 576 samples at this rate, about 0.05 seconds each, and the
    // encoder adds delay and padding, so the length cannot match exactly.
    EXPECT_NEAR(static_cast<double>(info.frames) / info.samplerate, 3.0, 0.2);
    sf_close(decoded);
  } else {
    // With a null handle libsndfile reports why the last open failed.
    ADD_FAILURE() << "the MP3 does not decode: " << sf_strerror(nullptr);
  }
}

TEST_F(Mp3EncoderTest, NothingToEncodeFailsAndLeavesNoOldFile) {
  test::MediaFixtures::writeText(mp3, "an older introduction");
  test::MediaFixtures::writeText(caf, std::string(CafWriter::headerBytes + 3, '\0'));  // a header and a partial frame
  auto empty = Mp3Encoder::encodeFile(caf, CafWriter::headerBytes, mp3);
  ASSERT_FALSE(empty);
  EXPECT_NE(empty.error().find("holds no audio"), std::string::npos);
  // The failed call removes the older MP3 as well, so a caller cannot mistake it for the new
  // recording.
  EXPECT_FALSE(std::filesystem::exists(mp3));

  auto missing = Mp3Encoder::encodeFile(app.dataDir() / "gone.caf", CafWriter::headerBytes, mp3);
  ASSERT_FALSE(missing);
  EXPECT_NE(missing.error().find("gone.caf"), std::string::npos);
}

TEST_F(Mp3EncoderTest, AHeaderOnlyRecordingMayGiveTheFlushAlone) {
  test::MediaFixtures::writeText(mp3, "an older introduction");
  test::MediaFixtures::writeText(caf, std::string(CafWriter::headerBytes + 3, '\0'));
  // The same input that failed above succeeds with Empty::flushed: no audio frames are counted,
  // but an output file is made.
  auto flushed = Mp3Encoder::encodeFile(caf, CafWriter::headerBytes, mp3, 11025, Mp3Encoder::Empty::flushed);
  ASSERT_TRUE(flushed) << flushed.error();
  EXPECT_EQ(flushed.value().frames, 0u);
  ASSERT_TRUE(std::filesystem::exists(mp3));
  auto bytes = bytesOf(mp3);
  // The size may be zero, so it is compared with the reported count before any byte is looked at.
  EXPECT_EQ(bytes.size(), flushed.value().bytes);
  // Never the old file nor the header's bytes: an MPEG frame or nothing at all.
  if (!bytes.empty()) {
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[1] & 0xE0, 0xE0);
  }
}

}  // namespace
}  // namespace qzv
