/*
 * Checks how a remote image view moves between loading, loaded and failed while a fake web server
 * supplies the answers. The fixture's view appends what its load callback receives to `loads`, so
 * a test can count the callbacks and look at their pictures. A test sets the answer, and a hold if
 * needed, before it gives the view an address, then runs the app until idle so the load can get
 * through.
 */
#include "platform/ui/image/RemoteImageView.h"
#include "tests/support/TestApp.h"
#include "tests/support/render/FakeWebServer.h"
#include "tests/support/render/SamplePictures.h"

#include <gtest/gtest.h>

namespace qzv {
namespace {

const std::string photo = "http://img.qzv.example/products/1.jpg";

class RemoteImageViewTest : public ::testing::Test {
 protected:
  RemoteImageViewTest() {
    view = View::make<RemoteImageView>(app.app());
    view->setFrame({0, 0, 100, 100});
    view->setPlaceholder(ImageRef::bundle("placeholder_image.png"));
    view->setOnLoad([this](ImagePtr image) { loads.push_back(image); });
  }

  test::TestApp app;
  // Members initialise in declaration order, so `app` has to stay above this line, which already
  // uses it.
  test::FakeWebServer& server = app->install<HttpTransport>(std::make_shared<test::FakeWebServer>(app.app()));
  std::shared_ptr<RemoteImageView> view;
  std::vector<ImagePtr> loads;
};

TEST_F(RemoteImageViewTest, ShowsThePlaceholderAndASpinnerWhileLoadingThenThePicture) {
  server.answer(photo, 200, test::patternJpeg(80, 60));
  // Held before the address is set, so the load is still open when the app goes idle.
  server.hold(photo);
  view->setShowsSpinner(true, SpinnerStyle::white);
  view->setAddress(photo);
  app.runUntilIdle();
  EXPECT_EQ(view->state(), RemoteImageView::State::loading);
  EXPECT_TRUE(view->image().empty());  // the placeholder is what is drawn
  EXPECT_TRUE(view->isSpinning());
  view->layoutIfNeeded();
  // The spinner is the first subview; half of the 100 by 100 frame gives 50, 50 once layout has
  // run.
  EXPECT_EQ(view->subviews().at(0)->frame().center(), (Point{50, 50}));

  server.release(photo);
  app.runUntilIdle();
  EXPECT_EQ(view->state(), RemoteImageView::State::loaded);
  ASSERT_TRUE(view->picture());
  EXPECT_EQ(view->picture()->size(), (Size{80, 60}));
  EXPECT_EQ(view->image(), ImageRef::remote(photo));
  EXPECT_FALSE(view->isSpinning());
  EXPECT_EQ(loads.size(), 1u);
}

TEST_F(RemoteImageViewTest, AFailedLoadKeepsThePlaceholder) {
  server.answer(photo, 404, "missing");
  view->setShowsSpinner(true);
  view->setAddress(photo);
  app.runUntilIdle();
  EXPECT_EQ(view->state(), RemoteImageView::State::failed);
  EXPECT_TRUE(view->image().empty());
  EXPECT_EQ(view->placeholder(), ImageRef::bundle("placeholder_image.png"));
  EXPECT_FALSE(view->isSpinning());
  ASSERT_EQ(loads.size(), 1u);
  // A failure also calls back once, with a null picture.
  EXPECT_EQ(loads[0], nullptr);
  view->setAddress(photo);  // the same address again is tried again
  app.runUntilIdle();
  EXPECT_EQ(server.transfers(photo), 2);
}

TEST_F(RemoteImageViewTest, ACachedPictureShowsAtOnceWithoutATransfer) {
  server.answer(photo, 200, test::patternPng(10, 10));
  view->setAddress(photo);
  app.runUntilIdle();
  auto again = View::make<RemoteImageView>(app.app());
  again->setAddress(photo);
  // Checked without running the app first, so the state must be reached inside setAddress itself.
  EXPECT_EQ(again->state(), RemoteImageView::State::loaded);
  EXPECT_EQ(server.transfers(photo), 1);
}

TEST_F(RemoteImageViewTest, ANewAddressDropsTheOldLoad) {
  const std::string other = "http://img.qzv.example/products/2.jpg";
  server.answer(photo, 200, test::patternPng(10, 10));
  server.answer(other, 200, test::patternPng(20, 20));
  server.hold(photo);
  view->setAddress(photo);
  view->setImage(ImageRef::remote(other));  // a query's imageUrl() comes this way
  server.release(photo);
  app.runUntilIdle();
  EXPECT_EQ(view->address(), other);
  ASSERT_EQ(loads.size(), 1u);
  ASSERT_TRUE(loads[0]);
  // The two pictures differ in size, so 20 by 20 proves which load arrived.
  EXPECT_EQ(loads[0]->size(), (Size{20, 20}));
}

TEST_F(RemoteImageViewTest, AViewGoneWhileLoadingIsNeverCalledBack) {
  server.answer(photo, 200, test::patternPng(10, 10));
  server.hold(photo);
  bool called = false;
  {
    // The block's end drops this test's pointer to the view while its load is still held.
    auto gone = View::make<RemoteImageView>(app.app());
    gone->setOnLoad([&](ImagePtr) { called = true; });
    gone->setAddress(photo);
  }
  server.release(photo);
  app.runUntilIdle();
  EXPECT_FALSE(called);
}

}  // namespace
}  // namespace qzv
