/*
 * Exercises DiskImageCache on a real temporary folder, judging it both by its own calls and by the
 * files it leaves behind. Each test opens its cache on the fixture's folder with a bound in bytes,
 * so opening a second cache on the same folder plays the part of a restart. Entries are written
 * and read by web address, and a read counts as a use when the cache chooses what to drop.
 */
#include "platform/ui/image/DiskImageCache.h"
#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

#include <fstream>

namespace qzv {
namespace {

namespace fs = std::filesystem;

class DiskImageCacheTest : public ::testing::Test {
 protected:
  // Reads the folder itself instead of asking the cache, so a leftover file that the cache does
  // not count still shows up.
  std::vector<std::string> fileNames() const {
    std::vector<std::string> names;
    for (const auto& file : fs::directory_iterator(folder.path())) names.push_back(file.path().filename().string());
    return names;
  }
  test::TempDir folder;
};

TEST_F(DiskImageCacheTest, FilesAreNamedByTheHashOfTheAddressOnly) {
  DiskImageCache cache(folder.path(), 1 << 20);
  std::string hostile = "http://a.cn/../../../../etc/passwd?x=/tmp/evil";
  ASSERT_TRUE(cache.write(hostile, "bytes"));
  ASSERT_TRUE(cache.write("http://a.cn/ok.png", "other"));
  for (const std::string& name : fileNames()) {
    // A name of 64 hex digits holds no slash or dot, so nothing in the address can steer the path.
    EXPECT_EQ(name.size(), 64u);
    EXPECT_EQ(name.find_first_not_of("0123456789abcdef"), std::string::npos) << name;
  }
  EXPECT_EQ(cache.read(hostile), "bytes");
  for (const auto& file : fs::directory_iterator(folder.path()))
    EXPECT_EQ(file.status().permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write)
        << "cached pictures are the owner's alone";
  EXPECT_NE(DiskImageCache::keyOf("http://a.cn/1.png"), DiskImageCache::keyOf("http://a.cn/2.png"));
}

TEST_F(DiskImageCacheTest, StaysWithinItsBoundDroppingTheLeastRecentlyUsed) {
  DiskImageCache cache(folder.path(), 1000);
  std::string block(400, 'x');
  cache.write("http://a/1", block);
  cache.write("http://a/2", block);
  ASSERT_TRUE(cache.read("http://a/1"));  // 2 is now the least recently used
  cache.write("http://a/3", block);
  // Three blocks of 400 bytes would make 1200, over the bound of 1000, so one has to go and 800
  // remain.
  EXPECT_LE(cache.byteSize(), 1000u);
  EXPECT_TRUE(cache.read("http://a/1"));
  EXPECT_FALSE(cache.read("http://a/2"));
  EXPECT_TRUE(cache.read("http://a/3"));
  EXPECT_EQ(fileNames().size(), 2u);
  // One byte more than the whole bound can never fit, so the write reports false and stores
  // nothing under that address.
  EXPECT_FALSE(cache.write("http://a/big", std::string(1001, 'y')));
  EXPECT_FALSE(cache.read("http://a/big"));
}

TEST_F(DiskImageCacheTest, AReopenedCacheReadsBackAndTrimsToItsNewBound) {
  {
    DiskImageCache cache(folder.path(), 1 << 20);
    cache.write("http://a/1", std::string(300, '1'));
    cache.write("http://a/2", std::string(300, '2'));
  }
  // Stands for a write that was cut short: opening the cache must not count or serve it.
  std::ofstream(folder.path() / (DiskImageCache::keyOf("http://a/3") + ".partial")) << "half";
  {
    DiskImageCache reopened(folder.path(), 1 << 20);
    EXPECT_EQ(reopened.count(), 2u);
    EXPECT_EQ(reopened.byteSize(), 600u);
    EXPECT_EQ(reopened.read("http://a/2"), std::string(300, '2'));
    EXPECT_FALSE(reopened.read("http://a/3"));
  }
  EXPECT_EQ(fileNames().size(), 2u);  // the half-written file is gone
  DiskImageCache smaller(folder.path(), 400);
  // The two entries of 300 bytes make 600, so opening with a bound of 400 drops one at once,
  // before any write.
  EXPECT_LE(smaller.byteSize(), 400u);
  EXPECT_EQ(fileNames().size(), 1u);
}

TEST_F(DiskImageCacheTest, ClearEmptiesTheFolderAndSaysSo) {
  DiskImageCache cache(folder.path(), 1 << 20);
  cache.write("http://a/1", "one");
  cache.write("http://a/2", "two");
  EXPECT_TRUE(cache.clear());
  EXPECT_EQ(cache.byteSize(), 0u);
  EXPECT_TRUE(fileNames().empty());
  EXPECT_FALSE(cache.read("http://a/1"));
}

}  // namespace
}  // namespace qzv
