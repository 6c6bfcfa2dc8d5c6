/*
 * Records and plays voice clips through a signed-in client of the test bed, moving the app's clock
 * by hand so that lengths are exact. Results of a stop or a playback come back through callbacks,
 * so the tests run the loop or advance the clock before they look at them. The later tests leave
 * that bed: one puts a stub device under a client to follow reports up to delegates and commands
 * down to the device, the other meters a device fed from a generated file.
 */
#include "platform/im/WavFile.h"
#include "platform/im/WavImAudioDevice.h"
#include "tests/platform/im/ImTestBed.h"

#include <gtest/gtest.h>

namespace qzv::test {
namespace {

class ImVoiceTest : public ::testing::Test {
 protected:
  // Runs the loop until the stop has reported, which also keeps the captured local alive for the
  // callback. If no report came, the caller gets an error result instead of reading an empty
  // optional.
  ImResult<ImVoice> stop(ImTestBed::Client& client) {
    std::optional<ImResult<ImVoice>> voice;
    client.im->stopRecording([&](const ImResult<ImVoice>& result) { voice = result; });
    EXPECT_FALSE(voice.has_value());  // completes on the loop
    bed.runAll();
    EXPECT_TRUE(voice.has_value());
    return voice ? *voice : ImResult<ImVoice>(ImError());
  }
  // Looks in alice's folder whichever client is passed. A folder that does not exist counts as 0,
  // because directory_iterator throws on a missing path.
  std::size_t clipsIn(ImTestBed::Client& client) {
    auto folder = client.im->accountFolder(ImUserName("alice")) / "voice";
    if (!std::filesystem::exists(folder)) return 0;
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
  }

  ImTestBed bed;
};

TEST_F(ImVoiceTest, ARecordingLastsAsLongAsItIsHeldAndMetersItsLevel) {
  auto& a = bed.signedIn("alice");
  EXPECT_EQ(a.im->recordingPeakLevel(), 0);
  ASSERT_FALSE(a.im->startRecording());
  // A second start is refused while the first goes on: the clip below still has its full length.
  EXPECT_EQ(a.im->startRecording()->code, ImErrorCode::recordingFailed);
  double loudest = 0;
  // 50 ticks of 0.05 s make 2.5 s. Only the loudest tick has to pass 0.5, so single quiet ticks do
  // no harm.
  for (int tick = 0; tick < 50; ++tick) {
    a.app->advance(0.05);
    double level = a.im->recordingPeakLevel();
    EXPECT_GE(level, 0);
    EXPECT_LE(level, 1);
    loudest = std::max(loudest, level);
  }
  EXPECT_GT(loudest, 0.5);
  auto voice = stop(a);
  ASSERT_TRUE(voice.ok());
  EXPECT_EQ(voice.value().duration, 3);  // 2.5 s rounds up
  auto clip = WavFile::read(voice.value().localPath);
  ASSERT_TRUE(clip.has_value());
  // The file keeps the exact length; only the duration in the message is rounded to whole seconds.
  EXPECT_NEAR(clip->seconds(), 2.5, 0.001);
  EXPECT_EQ(a.im->recordingPeakLevel(), 0);
}

TEST_F(ImVoiceTest, StoppingTooSoonOrWithoutARecordingFails) {
  auto& a = bed.signedIn("alice");
  auto notStarted = stop(a);
  ASSERT_FALSE(notStarted.ok());
  // Compares the number itself, so renumbering the enum fails here. The last line of this test
  // checks the same situation by name.
  EXPECT_EQ(static_cast<int>(notStarted.error().code), 1032);

  ASSERT_FALSE(a.im->startRecording());
  a.app->advance(0.4);
  auto tooShort = stop(a);
  ASSERT_FALSE(tooShort.ok());
  EXPECT_EQ(tooShort.error().code, ImErrorCode::recordingTooShort);
  EXPECT_EQ(clipsIn(a), 0u);

  ASSERT_FALSE(a.im->startRecording());
  // 3 s would be long enough for a clip, so its absence is due to the cancel, which also leaves
  // nothing to stop.
  a.app->advance(3);
  a.im->cancelRecording();
  EXPECT_EQ(clipsIn(a), 0u);
  EXPECT_EQ(stop(a).error().code, ImErrorCode::recordingNotStarted);
}

TEST_F(ImVoiceTest, RecordingNeedsASignedInAccount) {
  auto& a = bed.client("alice");
  // The arrow presupposes a failure: startRecording returns an empty optional on success.
  EXPECT_EQ(a.im->startRecording()->code, ImErrorCode::notSignedIn);
}

TEST_F(ImVoiceTest, PlaybackEndsAfterTheClipsLengthUnlessStopped) {
  auto& a = bed.signedIn("alice");
  ASSERT_FALSE(a.im->startRecording());
  a.app->advance(2);
  ImVoice voice = stop(a).value();

  int finished = 0;
  // Adds 1 for a good end and 100 for a failure, so a total of 1 means exactly one call, without
  // error.
  a.im->playVoice(voice, [&](const ImFailure& error) { finished += error ? 100 : 1; });
  EXPECT_TRUE(a.im->isPlayingVoice());
  a.app->advance(1.9);
  EXPECT_EQ(finished, 0);
  // 1.9 s and 0.2 s make 2.1 s, just past the 2 s clip.
  a.app->advance(0.2);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(a.im->isPlayingVoice());

  // A completion would raise the total to 11. It stays 1, so a stopped playback does not report an
  // end.
  a.im->playVoice(voice, [&](const ImFailure&) { finished += 10; });
  a.app->advance(1);
  a.im->stopPlayingVoice();
  a.app->advance(5);
  EXPECT_EQ(finished, 1);

  std::optional<ImFailure> outcome;
  a.im->playVoice(ImVoice{a.app->app().documentsDir() / "none.wav", "x", 1},
                  [&](const ImFailure& error) { outcome = error; });
  bed.runAll();
  // The outer optional says that the callback ran, the inner one that it carried an error.
  ASSERT_TRUE(outcome && *outcome);
  EXPECT_EQ((*outcome)->code, ImErrorCode::playbackFailed);
}

// An audio device whose sensor and interruptions the test drives.
class SensingAudioDevice final : public ImAudioDevice {
 public:
  void setListener(ImAudioDeviceListener* listener) override { listener_ = listener; }
  ImFailure startRecording(const std::filesystem::path&) override { return std::nullopt; }
  ImResult<double> stopRecording() override { return 1.0; }
  void cancelRecording() override {}
  bool isRecording() const override { return false; }
  double recordingPeakLevel() const override { return 0; }
  // Drops the completion, so a playback on this device never reports its end.
  ImFailure play(const std::filesystem::path&, Finished) override { return std::nullopt; }
  void stopPlaying() override {}
  bool isPlaying() const override { return false; }
  void setProximityMonitoring(bool enabled) override { monitoring = enabled; }
  void setRoute(ImAudioRoute route) override { routes.push_back(route); }
  void playAlertSound() override { ++alerts; }
  void vibrate() override { ++vibrations; }

  // Not owned; null until setListener is called.
  ImAudioDeviceListener* listener_ = nullptr;
  bool monitoring = false;
  std::vector<ImAudioRoute> routes;
  int alerts = 0, vibrations = 0;
};

// Keeps the reports as words in order of arrival, so one comparison checks both content and
// sequence.
class DeviceReports : public ImDeviceDelegate {
 public:
  void didChangeProximity(bool isNear) override { reports.push_back(isNear ? "near" : "far"); }
  void didInterruptRecording() override { reports.push_back("interrupted"); }
  std::vector<std::string> reports;
};

TEST(ImDeviceReportTest, TheDevicesReportsReachDeviceDelegatesOnTheLoop) {
  TestApp app;
  auto device = std::make_unique<SensingAudioDevice>();
  // Taken before the move below: moving the unique_ptr changes the owner, not the object's
  // address, so this stays valid as long as the client keeps the device.
  SensingAudioDevice& sensing = *device;
  LocalImClient im(app.app(), std::make_shared<ImService>(ImServiceOptions{}), std::move(device));
  DeviceReports reports;
  im.addDeviceDelegate(reports);
  im.setProximityMonitoring(true);
  EXPECT_TRUE(sensing.monitoring);
  ASSERT_NE(sensing.listener_, nullptr);
  sensing.listener_->audioDeviceDidChangeProximity(true);
  sensing.listener_->audioDeviceDidInterruptRecording();
  // The device's calls have returned, yet nothing is delivered until the loop runs.
  EXPECT_TRUE(reports.reports.empty());
  app.runUntilIdle();
  EXPECT_EQ(reports.reports, (std::vector<std::string>{"near", "interrupted"}));
  im.setAudioRoute(ImAudioRoute::earpiece);
  EXPECT_EQ(sensing.routes, std::vector<ImAudioRoute>{ImAudioRoute::earpiece});
  im.playNewMessageSound();
  im.playVibration();
  EXPECT_EQ(sensing.alerts + sensing.vibrations, 0);  // asynchronous
  app.runUntilIdle();
  EXPECT_EQ(sensing.alerts, 1);
  EXPECT_EQ(sensing.vibrations, 1);
  // The delegate is destroyed before the client, being declared after it, so it is taken off while
  // both still exist.
  im.removeDeviceDelegate(reports);
}

TEST(WavImAudioDeviceTest, TheMeterFollowsTheSourceFile) {
  struct Case {
    const char* what;
    std::int16_t amplitude;
    double low, high;
  };
  // The bounds allow for scaling: 16384 of 32768 is 0.5, and 32767 is just under or at 1 depending
  // on the divisor.
  const Case cases[] = {{"silence", 0, 0, 0}, {"half scale", 16384, 0.49, 0.51}, {"full scale", 32767, 0.99, 1.0}};
  for (const auto& c : cases) {
    TestApp app;
    WavClip source;
    source.sampleRate = 16000;
    // Alternating signs give each sample the same magnitude, so the peak is the amplitude wherever
    // the meter looks. 16000 samples at 16000 Hz last 1 s, longer than the 0.5 s recorded.
    for (int i = 0; i < 16000; ++i) source.samples.push_back(i % 2 ? c.amplitude : static_cast<std::int16_t>(-c.amplitude));
    auto file = app->documentsDir() / "source.wav";
    ASSERT_TRUE(WavFile::write(file, source));
    WavImAudioDevice device(app.app(), file);
    ASSERT_FALSE(device.startRecording(app->documentsDir() / "out.wav"));
    app.advance(0.5);
    EXPECT_GE(device.recordingPeakLevel(), c.low) << c.what;
    EXPECT_LE(device.recordingPeakLevel(), c.high) << c.what;
    auto seconds = device.stopRecording();
    ASSERT_TRUE(seconds.ok());
    EXPECT_NEAR(seconds.value(), 0.5, 0.001);
  }
}

}  // namespace
}  // namespace qzv::test
