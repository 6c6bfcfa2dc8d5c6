/*
 * Drives ImageCache against a fake web server that counts transfers, so a test can tell a picture
 * that was fetched from one served out of memory or disk. Answers arrive through the app's loop: a
 * test starts its loads, runs the loop until idle and then looks at what the callbacks stored.
 * Holding an address keeps its transfer open, which leaves time for a second load or a cancel
 * while it is under way. MemoryImageCache is also checked on its own, without an app.
 */
#include "platform/ui/image/ImageCache.h"
#include "platform/ui/image/MemoryImageCache.h"
#include "tests/support/TestApp.h"
#include "tests/support/render/FakeWebServer.h"
#include "tests/support/render/SamplePictures.h"

#include <gtest/gtest.h>

namespace qzv {
namespace {

using test::FakeWebServer;

constexpr const char* avatar = "http://img.qzv.example/users/1.jpg";

class ImageCacheTest : public ::testing::Test {
 protected:
  ImageCacheTest() { start(); }

  // Puts a new server and a new cache into the app, which holds them; the two pointers are only
  // borrowed. A test calls this again after app.restart(), or to get other limits, and the new
  // server then knows no answers and has counted no transfers.
  void start(ImageCacheLimits limits = {}) {
    server = &app->install<HttpTransport>(std::make_shared<FakeWebServer>(app.app()));
    cache = &app->install<ImageCache>(std::make_shared<ImageCache>(app.app(), limits));
  }

  // Loads `address` and runs the loop; the result, or "never answered".
  struct Outcome {
    // Stays false when the callback never ran, which a null image alone could not tell from a load
    // that was answered without a picture.
    bool answered = false;
    ImagePtr image;
  };
  Outcome loadNow(const std::string& address) {
    // The callback shares ownership of the outcome, so an answer that came after this method
    // returned would still write to live memory.
    auto outcome = std::make_shared<Outcome>();
    cache->load(address, [outcome](ImagePtr image) {
      outcome->answered = true;
      outcome->image = std::move(image);
    });
    app.runUntilIdle();
    return *outcome;
  }

  test::TestApp app;
  FakeWebServer* server = nullptr;
  ImageCache* cache = nullptr;
};

TEST_F(ImageCacheTest, ASecondViewOfAnAddressMakesNoSecondTransfer) {
  server->answer(avatar, 200, test::patternJpeg(40, 40));
  // With the transfer held open, the second load has to join the first instead of finding a
  // finished picture.
  server->hold(avatar);
  int answers = 0;
  ImagePtr first, second;
  cache->load(avatar, [&](ImagePtr image) { ++answers, first = image; });
  cache->load(avatar, [&](ImagePtr image) { ++answers, second = image; });
  app.runUntilIdle();
  EXPECT_EQ(answers, 0);
  server->release(avatar);
  app.runUntilIdle();
  ASSERT_EQ(answers, 2);
  ASSERT_TRUE(first);
  // Compares pointers: both callers get the same decoded picture, not two equal ones.
  EXPECT_EQ(first, second);
  EXPECT_EQ(cache->cachedImage(avatar), first);
  EXPECT_EQ(loadNow(avatar).image, first);
  EXPECT_EQ(server->transfers(avatar), 1);
}

TEST_F(ImageCacheTest, ARestartReadsTheDiskCache) {
  server->answer(avatar, 200, test::patternPng(20, 10));
  ASSERT_TRUE(loadNow(avatar).image);
  app.restart();
  start();
  // Memory is empty after the restart and the loop has not run, so this picture can only have come
  // from disk.
  ImagePtr again = cache->cachedImage(avatar);
  ASSERT_TRUE(again);
  EXPECT_EQ(again->size(), (Size{20, 10}));
  EXPECT_TRUE(loadNow(avatar).image);
  EXPECT_EQ(server->totalTransfers(), 0);
}

TEST_F(ImageCacheTest, FailuresGiveNoPictureAndAreNotCached) {
  struct Case {
    const char* name;
    long status;
    std::string body;
  };
  // The first two cases fail by their status, the second even though its body is a valid picture.
  // The last two have a good status but bytes that do not decode.
  const Case cases[] = {
      {"not found", 404, "<html>missing</html>"},
      {"server error with a picture", 500, test::patternPng(4, 4)},
      {"broken bytes", 200, "\x89PNG\r\n\x1a\n but no picture"},
      {"a page instead of a picture", 200, "<html></html>"},
  };
  for (const Case& c : cases) {
    std::string address = std::string("http://img.qzv.example/") + c.name;
    server->answer(address, c.status, c.body);
    Outcome outcome = loadNow(address);
    EXPECT_TRUE(outcome.answered) << c.name;
    EXPECT_EQ(outcome.image, nullptr) << c.name;
    EXPECT_EQ(cache->cachedImage(address), nullptr) << c.name;
    // Loading once more must reach the server again, which makes two transfers for the address.
    loadNow(address);
    EXPECT_EQ(server->transfers(address), 2) << c.name << ": a failure must not be remembered";
  }
  EXPECT_EQ(cache->diskBytes(), 0u);
}

TEST_F(ImageCacheTest, OnlyWebAddressesAreFetched) {
  for (const char* address : {"file:///etc/passwd", "ftp://a.cn/x.png", "javascript:alert(1)", "", "http://",
                              "/users/1.jpg"}) {
    // A refused address is still answered, with no picture, so a caller waiting for its callback
    // is not left hanging.
    Outcome outcome = loadNow(address);
    EXPECT_TRUE(outcome.answered) << address;
    EXPECT_EQ(outcome.image, nullptr) << address;
  }
  EXPECT_EQ(server->totalTransfers(), 0);
  // The scheme counts in capitals too, so this address is fetched like any other.
  server->answer("HTTPS://img.qzv.example/a.png", 200, test::patternPng(2, 2));
  EXPECT_TRUE(loadNow("HTTPS://img.qzv.example/a.png").image);
}

TEST_F(ImageCacheTest, TheDiskCacheStaysWithinItsBound) {
  std::string picture = test::patternPng(64, 64);
  ImageCacheLimits limits;
  // Room for three and a half pictures: with pictures of 200 bytes the bound is 700, so a fourth
  // would make 800 and push an older one out.
  limits.diskBytes = picture.size() * 3 + picture.size() / 2;
  start(limits);
  for (int i = 0; i < 8; ++i) {
    std::string address = "http://img.qzv.example/" + std::to_string(i) + ".png";
    server->answer(address, 200, picture);
    ASSERT_TRUE(loadNow(address).image);
    EXPECT_LE(cache->diskBytes(), limits.diskBytes);
  }
  // Restarting empties the memory cache, which might otherwise still show the oldest picture and
  // hide that its file was dropped.
  app.restart();
  start(limits);
  EXPECT_TRUE(cache->cachedImage("http://img.qzv.example/7.png"));
  EXPECT_FALSE(cache->cachedImage("http://img.qzv.example/0.png"));
}

TEST_F(ImageCacheTest, ACancelledLoadIsNeverAnsweredAndTheLastOneStopsTheTransfer) {
  server->answer(avatar, 200, test::patternPng(4, 4));
  server->hold(avatar);
  bool firstAnswered = false, secondAnswered = false;
  ImageLoadId first = cache->load(avatar, [&](ImagePtr) { firstAnswered = true; });
  ImageLoadId second = cache->load(avatar, [&](ImagePtr) { secondAnswered = true; });
  cache->cancel(first);
  // The second load still waits for the same transfer, so cancelling the first must leave it
  // running.
  EXPECT_EQ(server->cancelledCount(), 0);
  cache->cancel(second);
  EXPECT_EQ(server->cancelledCount(), 1);
  EXPECT_FALSE(cache->isFetching(avatar));
  // Releasing the address after both cancels gives a late answer its chance to arrive, so the
  // checks below mean something.
  server->release(avatar);
  app.runUntilIdle();
  EXPECT_FALSE(firstAnswered);
  EXPECT_FALSE(secondAnswered);

  // A hit is answered later too, so it can still be cancelled.
  server->answer("http://a.cn/x.png", 200, test::patternPng(4, 4));
  ASSERT_TRUE(loadNow("http://a.cn/x.png").image);
  bool hitAnswered = false;
  cache->cancel(cache->load("http://a.cn/x.png", [&](ImagePtr) { hitAnswered = true; }));
  app.runUntilIdle();
  EXPECT_FALSE(hitAnswered);
}

TEST_F(ImageCacheTest, ClearEmptiesBothCachesAndTheNextViewFetchesAgain) {
  server->answer(avatar, 200, test::patternPng(8, 8));
  ASSERT_TRUE(loadNow(avatar).image);
  EXPECT_GT(cache->diskBytes(), 0u);
  EXPECT_TRUE(cache->clear());
  EXPECT_EQ(cache->diskBytes(), 0u);
  EXPECT_EQ(cache->memoryBytes(), 0u);
  EXPECT_EQ(cache->cachedImage(avatar), nullptr);
  EXPECT_TRUE(loadNow(avatar).image);
  // One transfer from before the clearing and one after it; a picture left in either cache would
  // have kept this at 1.
  EXPECT_EQ(server->transfers(avatar), 2);
}

TEST_F(ImageCacheTest, NoAnswerArrivesAfterTheCacheIsGone) {
  server->answer(avatar, 200, test::patternPng(4, 4));
  bool answered = false;
  cache->load(avatar, [&](ImagePtr) { answered = true; });
  // The load is still pending here because the loop has not run since it was started.
  app->install<ImageCache>(std::make_shared<ImageCache>(app.app()));  // the old cache goes
  app.runUntilIdle();
  EXPECT_FALSE(answered);
}

TEST_F(ImageCacheTest, TheBytesOfAPictureComeFromTheSameCachesAndTransfer) {
  std::string jpeg = test::patternJpeg(30, 20);
  server->answer(avatar, 200, jpeg);
  server->hold(avatar);
  std::optional<std::string> shared;
  bool bytesAnswered = false;
  // This load starts the transfer and the request for bytes joins it, so one transfer serves a
  // decoded picture and its raw bytes.
  cache->load(avatar, [](ImagePtr) {});
  cache->loadBytes(avatar, [&](std::optional<std::string> bytes) {
    bytesAnswered = true;
    shared = std::move(bytes);
  });
  server->release(avatar);
  app.runUntilIdle();
  ASSERT_TRUE(bytesAnswered);
  // The bytes are those the server sent, unchanged, and not the picture encoded anew.
  EXPECT_EQ(shared, jpeg);
  EXPECT_EQ(server->transfers(avatar), 1);

  app.restart();
  start();
  std::optional<std::string> fromDisk;
  // After the restart the new server has no answer for this address, so the bytes must come from
  // the disk cache.
  cache->loadBytes(avatar, [&](std::optional<std::string> bytes) { fromDisk = std::move(bytes); });
  app.runUntilIdle();
  EXPECT_EQ(fromDisk, jpeg);
  EXPECT_EQ(server->totalTransfers(), 0);

  const std::string page = "http://img.qzv.example/page";
  server->answer(page, 200, "<html></html>");
  bool pageAnswered = false;
  cache->loadBytes(page, [&](std::optional<std::string> bytes) {
    pageAnswered = true;
    EXPECT_FALSE(bytes) << "bytes that are no picture are not handed out";
  });
  app.runUntilIdle();
  EXPECT_TRUE(pageAnswered);
}

TEST(MemoryImageCacheTest, KeepsTheMostRecentlyUsedWithinItsBound) {
  auto picture = [] { return Image::fromRgba(std::vector<std::uint8_t>(10 * 10 * 4, 255).data(), 10, 10, 1); };
  // The size is asked of a real picture, so the bound below is exactly two pictures however many
  // bytes their rows take.
  std::size_t one = picture()->byteSize();
  MemoryImageCache memory(one * 2);
  memory.put("a", picture());
  memory.put("b", picture());
  // Finding a picture counts as using it, which leaves \"b\" as the one to drop when \"c\"
  // arrives.
  ASSERT_TRUE(memory.find("a"));
  memory.put("c", picture());
  EXPECT_TRUE(memory.find("a"));
  EXPECT_FALSE(memory.find("b"));
  EXPECT_TRUE(memory.find("c"));
  EXPECT_LE(memory.byteSize(), one * 2);
  memory.put("a", picture());  // replacing keeps one entry
  EXPECT_EQ(memory.count(), 2u);
}

}  // namespace
}  // namespace qzv
