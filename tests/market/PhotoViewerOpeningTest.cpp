// The full-screen viewer as any board opens it: the pages and the page it
// starts on, the title, closing by a tap, the one-second press that offers
// saving, and what a save does.
#include "common/BoardOpening.h"
#include "common/OpenPhotoViewer.h"
#include "market/B3_ProductPhotoBoard_iPhone.h"
#include "market/B3_ProductPhotoSlideCell_iPhone.h"
#include "market/MarketRegistration.h"
#include "platform/device/ImageFile.h"
#include "platform/ui/list/ListView.h"
#include "platform/ui/photo/ZoomView.h"
#include "platform/ui/view/PageIndicator.h"
#include "tests/support/ServerScreenTest.h"
#include "tests/support/device/FakeDeviceServices.h"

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

// Every viewer is presented over a host board, so once it closes nothing is presented and shown()
// returns null.
class PhotoViewerOpeningTest : public ServerScreenTest {
 protected:
  // The market is registered before any test asks for a viewer, because openBoard has to find a
  // board for the OpenPhotoViewer request. The picture is 6 wide, and the saving test recognises
  // it by that width.
  PhotoViewerOpeningTest() {
    registerMarket(screen.app());
    screen.open<HostBoard>();
    Bitmap picture(6, 4, 4);
    // The encoded bytes are captured by value, because the handler still runs after the
    // constructor's locals are gone.
    server.answerOthers([bytes = ImageFile::encodePng(picture).value()](const RecordedRequest&) {
      return std::optional<FakeReply>(FakeReply::text(bytes));
    });
  }

  static Json pages(int count) {
    Json goods = Json::array();
    for (int i = 0; i < count; ++i) goods.push_back({{"img_url", "http://img.example/" + std::to_string(i) + ".jpg"}});
    return goods;
  }

  // The viewer presented; the test keeps it, so it can be read after it closed.
  std::shared_ptr<B3_ProductPhotoBoard_iPhone> open(OpenPhotoViewer request) {
    // The cast gives null when the request leads to any other board. Nothing is presented then,
    // and the caller gets the null to assert on.
    auto viewer = std::dynamic_pointer_cast<B3_ProductPhotoBoard_iPhone>(openBoard(screen.app(), request));
    if (viewer) screen.stack().present(viewer, false);
    settle();
    return viewer;
  }
  // Null both when nothing is presented and when the presented board is of another class, so a
  // comparison with the viewer's pointer tells whether that very viewer is still up.
  B3_ProductPhotoBoard_iPhone* shown() { return dynamic_cast<B3_ProductPhotoBoard_iPhone*>(screen.stack().presented()); }
  ListView* pagesOf(B3_ProductPhotoBoard_iPhone& viewer) { return viewer.query("#list").as<ListView>(); }
  PageIndicator* pagerOf(B3_ProductPhotoBoard_iPhone& viewer) { return viewer.query("#pager").as<PageIndicator>(); }

  FakeDeviceServices devices{screen.app()};
};

TEST_F(PhotoViewerOpeningTest, ItOpensOnTheNamedPageAndDot) {
  struct Case {
    int count;
    int index;
  };
  // The last case asks for page 7 of three: min(7, 3 - 1) gives 2, so the third page and the third
  // dot are expected. The single-page case is the one in which the dots must be hidden.
  for (const Case& c : {Case{5, 2}, Case{1, 0}, Case{3, 0}, Case{3, 7}}) {
    // The trace number joins both values, so 52 stands for five pages opened at index 2 and 37 for
    // three pages opened at index 7.
    SCOPED_TRACE(c.count * 10 + c.index);
    auto viewer = open({.goods = pages(c.count), .index = c.index});
    // A start page past the last shows the last.
    const int start = std::min(c.index, c.count - 1);
    ASSERT_NE(viewer, nullptr);
    ASSERT_EQ(shown(), viewer.get());
    ListView* list = pagesOf(*viewer);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->total(), static_cast<std::size_t>(c.count));
    EXPECT_EQ(list->pageIndex(), start);
    EXPECT_EQ(pagerOf(*viewer)->numberOfPages(), c.count);
    EXPECT_EQ(pagerOf(*viewer)->currentPage(), start);
    EXPECT_EQ(pagerOf(*viewer)->isHidden(), c.count == 1);
    TemplateCell* page = list->cellAt(static_cast<std::size_t>(start));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(textAt(page->data(), "img_url"), "http://img.example/" + std::to_string(start) + ".jpg");
    // Each round closes its viewer and lets the time pass, so that the next one is presented over
    // the host board alone.
    viewer->dismiss(false);
    screen.advance(0.5);
  }
}

TEST_F(PhotoViewerOpeningTest, TheTitleShowsOnlyWhenGiven) {
  auto titled = open({.goods = pages(2), .navTitle = "小青"});
  EXPECT_TRUE(screen.isVisible("#navTitle"));
  EXPECT_EQ(screen.text("#navTitle"), "小青");
  // The titled viewer has to go first, because "#navTitle" is looked up on the screen and must
  // belong to the second viewer below.
  titled->dismiss(false);
  screen.advance(0.5);
  open({.goods = pages(2)});
  EXPECT_FALSE(screen.isVisible("#navTitle"));
}

TEST_F(PhotoViewerOpeningTest, ATapClosesTheViewerAndZoomingDoesNot) {
  auto viewer = open({.goods = pages(3), .index = 1});
  ASSERT_NE(viewer, nullptr);
  // Index 1 is the start page asked for above, so its cell exists without any scrolling.
  auto* page = dynamic_cast<B3_ProductPhotoSlideCell_iPhone*>(pagesOf(*viewer)->cellAt(1));
  ASSERT_NE(page, nullptr);
  // A double tap zooms in.
  const Rect frame = screen.frame("#zoomView");
  const Point centre{frame.x + frame.width / 2, frame.y + frame.height / 2};
  // Two taps 0.1 seconds apart count as one double tap. The pause afterwards gives a wrongly
  // recognised single tap time to close the viewer before the check.
  screen.tapAt(centre);
  screen.advance(0.1);
  screen.tapAt(centre);
  screen.advance(0.5);
  EXPECT_GT(page->zoomView()->zoomScale(), 1);
  EXPECT_EQ(shown(), viewer.get());
  // A lone tap closes the viewer even while the page is zoomed in. The full second leaves time for
  // the tap to be told from a double tap and for the closing itself.
  screen.tapAt(centre);
  screen.advance(1);
  EXPECT_EQ(shown(), nullptr);
}

TEST_F(PhotoViewerOpeningTest, OnlyAPressOfASecondOffersSavingOnce) {
  open({.goods = pages(3), .index = 2});
  // At 0.9 seconds the press ends just short of the limit, so no sheet may appear even after a
  // further wait.
  ASSERT_TRUE(screen.longPress("#zoomView", 0.9));
  screen.advance(0.5);
  EXPECT_EQ(screen.sheet(), nullptr);
  // Held for three seconds, the press runs well past the limit but must still offer one sheet.
  // After the cancel no sheet may be left, which would show a second offer.
  ASSERT_TRUE(screen.longPress("#zoomView", 3));
  EXPECT_EQ(screen.sheetChoices(), (std::vector<std::string>{"保存图片", "取消"}));
  ASSERT_TRUE(screen.chooseSheet("取消"));
  screen.advance(0.5);
  EXPECT_EQ(screen.sheet(), nullptr);
  EXPECT_NE(shown(), nullptr);
  EXPECT_TRUE(devices.photos.savedImages.empty());
}

TEST_F(PhotoViewerOpeningTest, ASavedPictureClosesTheViewerAndAnAlbumErrorLeavesItOpen) {
  // The refusing album comes first and the accepting one second. An empty error text makes the
  // fake album accept the picture.
  for (auto [error, closes] : {std::pair{"no access to the album", false}, {"", true}}) {
    SCOPED_TRACE(error);
    devices.photos.saveError = error;
    // The list is emptied each round, so the count of one below belongs to this round's save.
    devices.photos.savedImages.clear();
    auto viewer = open({.goods = pages(3), .index = 1});
    ASSERT_TRUE(screen.longPress("#zoomView", 1.2));
    ASSERT_TRUE(screen.chooseSheet("保存图片"));
    screen.advance(1);
    EXPECT_EQ(textAt(viewer->photoDict(), "img_url"), "http://img.example/1.jpg");
    // This holds in both rounds: the fake album is handed the picture even when it answers with an
    // error, so the album's answer alone decides whether the viewer closes.
    ASSERT_EQ(devices.photos.savedImages.size(), 1u);
    EXPECT_EQ(devices.photos.savedImages[0].width(), 6);
    EXPECT_EQ(shown() == nullptr, closes);
    EXPECT_EQ(screen.tipText(), "");
    // Only the refused round still has a viewer to close; the accepted one closed by itself.
    if (!closes) viewer->dismiss(false);
    screen.advance(0.5);
  }
}

TEST_F(PhotoViewerOpeningTest, APictureThatCannotBeHadIsNotSaved) {
  // This handler takes the place of the fixture's PNG reply, and it is set before the viewer opens
  // so that no page can get its picture first.
  server.answerOthers([](const RecordedRequest&) { return std::optional<FakeReply>(FakeReply::withStatus(404, "")); });
  open({.goods = pages(1)});
  ASSERT_TRUE(screen.longPress("#zoomView", 1.2));
  ASSERT_TRUE(screen.chooseSheet("保存图片"));
  screen.advance(1);
  EXPECT_TRUE(devices.photos.savedImages.empty());
  EXPECT_NE(shown(), nullptr);
}

}  // namespace
}  // namespace qzv::test
