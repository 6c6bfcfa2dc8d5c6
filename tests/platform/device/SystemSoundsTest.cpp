/*
 * Tests two device services without sound or screen: plays are read back from an event list
 * stamped with the app's time, and menu choices are seen through the actions they run.
 */
#include "platform/device/EditMenu.h"
#include "platform/device/RecordedSystemSounds.h"

#include "tests/support/TestApp.h"
#include "tests/support/device/MediaFixtures.h"

#include <gtest/gtest.h>

namespace qzv {
namespace {

TEST(SystemSoundsTest, VibrationsAndSoundsAreRecordedWithTheirMoment) {
  test::TestApp app;
  RecordedSystemSounds sounds(app.app());
  test::MediaFixtures::writeWav(app.dataDir() / "ding.wav", 880, 0.2, 11025, 1);
  auto ding = sounds.createSound(app.dataDir() / "ding.wav");
  ASSERT_TRUE(ding) << ding.error();

  sounds.play(SystemSound::vibrate);
  app.advance(1.0);
  sounds.play(ding.value());
  sounds.play(1004);
  sounds.play(77);  // no such sound
  sounds.dispose(ding.value());
  sounds.play(ding.value());

  const auto& events = sounds.events();
  // Five plays leave three events: the unknown id 77 and the disposed sound are dropped without an
  // error.
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].kind, SoundEvent::Kind::vibration);
  EXPECT_EQ(events[1].file, app.dataDir() / "ding.wav");
  // The gap is exactly the second advanced between the two plays.
  EXPECT_EQ(events[1].at - events[0].at, seconds(1.0));
  EXPECT_EQ(events[2].id, 1004u);
}

TEST(SystemSoundsTest, AFileThatIsNoSoundIsRefused) {
  test::TestApp app;
  RecordedSystemSounds sounds(app.app());
  test::MediaFixtures::writeText(app.dataDir() / "FadeOut.ogg", "text");
  // The first file exists but holds text, so its content is what fails; the second path names no
  // sound file at all.
  EXPECT_FALSE(sounds.createSound(app.dataDir() / "FadeOut.ogg"));
  EXPECT_FALSE(sounds.createSound("/System/Library/Audio/UISounds/none.caf"));
}

TEST(EditMenuTest, AChosenItemHidesTheMenuAndRunsItsAction) {
  test::TestApp app;
  EditMenu menu(app.app());
  std::vector<std::string> ran;
  // Asking an empty menu to show is ignored, so the test asks again once there are items.
  menu.setVisible(true);
  EXPECT_FALSE(menu.isVisible()) << "an empty menu does not show";
  menu.setItems({{"复制", [&] { ran.push_back("copy"); }}, {"删除", [&] { ran.push_back("delete"); }}});
  menu.setVisible(true);
  EXPECT_TRUE(menu.choose("删除"));
  EXPECT_FALSE(menu.isVisible());
  // An unknown title on a hidden menu gives false and runs nothing, which leaves "delete" as the
  // only entry.
  EXPECT_FALSE(menu.choose("保存"));
  EXPECT_EQ(ran, std::vector<std::string>{"delete"});
}

}  // namespace
}  // namespace qzv
