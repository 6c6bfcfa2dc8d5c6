// The photo viewer contract: any board presents the framework's photo
// viewer on the pages it gives, from the page it names, under its title.
#include "common/BoardOpening.h"
#include "common/OpenPhotoViewer.h"
#include "market/MarketRegistration.h"
#include "platform/ui/board/Board.h"
#include "platform/ui/photo/PhotoBrowser.h"
#include "tests/support/ui/ScreenHarness.h"

#include <gtest/gtest.h>

namespace qzv::test {
namespace {

// The board that opens the viewer.
class HostBoard : public Board {
 public:
  explicit HostBoard(Application& app) : Board(app) {
    declareClass("HostBoard_iPhone");
    setTemplateOptional();
  }
};

class PhotoViewerOpeningTest : public ::testing::Test {
 protected:
  PhotoViewerOpeningTest() {
    registerMarket(screen.app());
    screen.open<HostBoard>();
  }

  std::shared_ptr<PhotoBrowser> open(OpenPhotoViewer request) {
    auto viewer = std::dynamic_pointer_cast<PhotoBrowser>(openBoard(screen.app(), request));
    if (viewer) screen.stack().present(viewer, false);
    screen.runUntilIdle();
    return viewer;
  }

  ScreenHarness screen;
};

TEST_F(PhotoViewerOpeningTest, ItShowsTheGivenPagesFromTheNamedOne) {
  auto viewer = open({.goods = Json::array({Json{{"img_url", "http://img.example/a.jpg"}},
                                            Json{{"img_url", "http://img.example/b.jpg"}},
                                            Json{{"img_url", "http://img.example/c.jpg"}}}),
                      .index = 1,
                      .navTitle = "商品图片"});
  ASSERT_NE(viewer, nullptr);
  ASSERT_EQ(viewer->photos().size(), 3u);
  EXPECT_EQ(viewer->photos()[2].value, "http://img.example/c.jpg");
  EXPECT_EQ(viewer->currentIndex(), 1);
  EXPECT_EQ(screen.stack().presented(), viewer.get());
  EXPECT_EQ(screen.text("#photoTitle"), "商品图片");
}

TEST_F(PhotoViewerOpeningTest, ItOpensWithoutPagesOrTitle) {
  auto viewer = open({});
  ASSERT_NE(viewer, nullptr);
  EXPECT_TRUE(viewer->photos().empty());
  EXPECT_EQ(viewer->currentIndex(), 0);
}

}  // namespace
}  // namespace qzv::test
