/*
 * Presents a small panel through the application's shared PopupPresenter and follows it from
 * transparent to shown to removed. Each fade takes fadeSeconds, so the test advances by that much
 * before checking the end state. While the popup is up, the board beneath cannot be tapped.
 */
#include "platform/ui/popup/PopupPresenter.h"
#include "tests/platform/ui/Probes.h"
#include "tests/support/ui/ScreenHarness.h"

#include <gtest/gtest.h>

namespace qzv::test {
namespace {

// The gift-quantity popup: a small panel of its own size.
class Panel : public ViewController {
 public:
  explicit Panel(Application& app) : ViewController(app) { declareClass("Panel"); }

 protected:
  std::shared_ptr<View> loadView() override {
    auto view = View::make<View>();
    view->setId("panel");
    // Covers x from 40 to 280 and y from 200 to 360, which leaves room beside it for the closing
    // touch.
    view->setFrame({40, 200, 240, 160});
    view->setBackgroundColor(Color::white(1));
    return view;
  }
};

TEST(PopupPresenterTest, APopupFadesInOverTheWindowAndATouchBesideItClosesIt) {
  ScreenHarness screen{{uiTestTemplates()}};
  Journal journal = makeJournal();
  screen.open<ProbeBoard>("InputProbe_iPhone", journal);
  PopupPresenter& popups = screen.app().shared<PopupPresenter>();
  auto panel = std::make_shared<Panel>(screen.app());
  bool shown = false;
  popups.present(panel, [&] { shown = true; });
  EXPECT_FALSE(screen.isVisible("#panel")) << "still transparent";
  screen.advance(PopupPresenter::fadeSeconds);
  EXPECT_TRUE(shown);
  EXPECT_TRUE(screen.isVisible("#panel"));
  EXPECT_EQ(panel->appearance(), ViewController::Appearance::appeared);
  EXPECT_FALSE(screen.tap("#commit")) << "the backdrop lies over the screen";

  EXPECT_TRUE(screen.tap("#panel"));
  EXPECT_EQ(popups.presented(), panel.get()) << "a touch on the popup keeps it";
  // Outside the panel's frame, so the touch falls on the backdrop.
  screen.tapAt({10, 30});
  screen.advance(PopupPresenter::fadeSeconds);
  EXPECT_EQ(popups.presented(), nullptr);
  EXPECT_EQ(screen.find("#panel"), nullptr);
  EXPECT_EQ(panel->appearance(), ViewController::Appearance::disappeared);
  // The same tap that failed under the backdrop works again, so the backdrop has gone too.
  EXPECT_TRUE(screen.tap("#commit"));
}

}  // namespace
}  // namespace qzv::test
