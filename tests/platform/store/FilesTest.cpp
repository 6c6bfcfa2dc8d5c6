/*
 * Runs writeFileAtomically, readFile, removeFile and moveAside on real files in a temporary
 * directory held by the fixture. The write helper's result tests true on failure, so a successful
 * write is asserted with ASSERT_FALSE, whereas removeFile returns true for success. Listing the
 * whole directory afterwards shows that no temporary file was left beside the target.
 */
#include "platform/store/Files.h"

#include "tests/platform/store/StoreFiles.h"
#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

namespace qzv {
namespace {

using test::filesStartingWith;

class FilesTest : public ::testing::Test {
 protected:
  std::filesystem::path file(const std::string& name) const { return dir.path() / name; }
  std::vector<std::filesystem::path> everything() const { return filesStartingWith(dir.path(), ""); }
  test::TempDir dir;
};

TEST_F(FilesTest, AtomicWriteReplacesTheWholeFileAndLeavesNoTemporary) {
  // The explicit length of 10 covers "new", the NUL, "bytes" and 0xff; without it the string would
  // stop at the NUL and the binary case would go untested.
  const std::string binary("new\0bytes\xff", 10);
  ASSERT_FALSE(writeFileAtomically(file("photo.png"), "a much longer old content"));
  ASSERT_FALSE(writeFileAtomically(file("photo.png"), binary, FileAccess::ownerOnly));
  EXPECT_EQ(readFile(file("photo.png")), binary);
  EXPECT_EQ(test::modeOf(file("photo.png")), 0600u);
  EXPECT_EQ(everything(), std::vector{file("photo.png")});
}

TEST_F(FilesTest, AFailedWriteLeavesTheTargetAndNoTemporary) {
  // A directory with something in it occupies the target name, so the write must fail and leave
  // both levels untouched.
  std::filesystem::create_directories(file("busy") / "inside");
  EXPECT_TRUE(writeFileAtomically(file("busy"), "bytes"));
  EXPECT_TRUE(std::filesystem::is_directory(file("busy") / "inside"));
  EXPECT_EQ(everything(), std::vector{file("busy")});
  EXPECT_TRUE(writeFileAtomically(file("missing") / "x", "bytes"));
}

TEST_F(FilesTest, ReadingWhatIsNoFileGivesNothing) {
  std::filesystem::create_directory(file("folder"));
  EXPECT_EQ(readFile(file("absent")), std::nullopt);
  EXPECT_EQ(readFile(file("folder")), std::nullopt);
  ASSERT_FALSE(writeFileAtomically(file("empty"), ""));
  // An empty file reads as an empty string, which callers can tell from the nullopt of an absent
  // one.
  EXPECT_EQ(readFile(file("empty")), "");
}

TEST_F(FilesTest, RemoveLeavesNothingAndAcceptsAMissingFile) {
  ASSERT_FALSE(writeFileAtomically(file("userPhoto.png"), "png"));
  EXPECT_TRUE(removeFile(file("userPhoto.png")));
  EXPECT_FALSE(std::filesystem::exists(file("userPhoto.png")));
  EXPECT_TRUE(removeFile(file("userPhoto.png")));
}

TEST_F(FilesTest, MovingAsideKeepsEveryEarlierCopy) {
  // One instant serves all three moves, so the timestamp in the name cannot keep the copies apart
  // by itself.
  const TimePoint when = ManualClock().now();
  std::vector<std::filesystem::path> asides;
  for (const char* content : {"first damage", "second damage", "third damage"}) {
    ASSERT_FALSE(writeFileAtomically(file("store.db"), content));
    auto aside = moveAside(file("store.db"), when);
    ASSERT_TRUE(aside);
    EXPECT_EQ(readFile(*aside), content);
    asides.push_back(*aside);
  }
  EXPECT_EQ(asides[0], file("store.db.corrupt-20260101T000000Z"));
  EXPECT_NE(asides[1], asides[0]);
  EXPECT_NE(asides[2], asides[1]);
  EXPECT_FALSE(std::filesystem::exists(file("store.db")));
  EXPECT_EQ(moveAside(file("store.db"), when), std::nullopt);
}

}  // namespace
}  // namespace qzv
