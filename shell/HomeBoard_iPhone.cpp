/*
 * Shows the introduction pictures as a horizontal paged list laid under the template's page
 * control and sign-in button. reloadData runs the callback that fills the list from pageImages_,
 * and both the end of a reload and the end of a scroll bring the page control up to date. The
 * button's visibility is decided again each time scrolling stops.
 */
#include "shell/HomeBoard_iPhone.h"

#include "platform/store/SettingsStore.h"
#include "platform/ui/board/RootBoard.h"
#include "platform/ui/cell/CellClasses.h"
#include "platform/ui/image/BundleImages.h"
#include "platform/ui/list/ListView.h"
#include "platform/ui/view/PageIndicator.h"
#include "platform/ui/window/Screen.h"
#include "shell/HomeCell_iPhone.h"

namespace qzv {

namespace {

// Counted from 0 and tied to the length of pageImages_: with four pictures the last index is 3.
// Adding or removing a picture means changing this too, or the button appears on the wrong page.
constexpr int lastPage = 3;
// Shared by prepare and the page list, so the picture fetched ahead is the one shown first.
constexpr const char* firstPage = "newHome1.png";

}  // namespace

HomeBoard_iPhone::HomeBoard_iPhone(Application& app) : Board(app) {
  declareClass(declaredClass);
  handle(declaredClass, "login", [this](ViewSignal&) { login(); });
  pageImages_ = {firstPage, "newHome2.png", "newHome3.png", "newHome4.png"};
  CellClasses& cells = app.shared<CellClasses>();
  // The list names its cells by declaredClass, so the class is registered before any item refers
  // to it.
  cells.addOnce<HomeCell_iPhone>();
}

void HomeBoard_iPhone::prepare(Application& app) { app.shared<BundleImages>().prefetch(firstPage); }

void HomeBoard_iPhone::deleteViews() { banner_.reset(); }


PageIndicator* HomeBoard_iPhone::pager() { return query("#pager").as<PageIndicator>(); }

void HomeBoard_iPhone::createViews() {
  hideNavigationBar();
  const Screen& screen = app().shared<Screen>();
  banner_ = View::make<ListView>(app());
  banner_->setId("banner");
  banner_->setFrame(screen.bounds());
  banner_->setHorizontal(true);
  banner_->setPagingEnabled(true);
  banner_->setLineCount(1);
  banner_->setAnimationSeconds(0.2);
  banner_->whileReloading([this, size = screen.size()](ListView& list) {
    list.setTotal(pageImages_.size());
    if (PageIndicator* dots = pager()) dots->setHidesForSinglePage(true);
    for (std::size_t i = 0; i < pageImages_.size(); ++i)
      list.setItem(i, {HomeCell_iPhone::declaredClass, pageImages_[i], size, ListRule::shortestLine, {}});
  });
  banner_->didReload([this](ListView&) { updatePager(); });
  banner_->scrollingStopped([this](ListView& list) {
    // Swiping back from page 3 to page 2 hides the button again.
    query("#login").hidden(list.pageIndex() != lastPage);
    updatePager();
  });
  // Index 0 puts the list behind the template's elements, which would otherwise be covered by its
  // full-screen frame.
  view()->insertSubview(banner_, 0);

  query("#login").hide();
  if (screen.isTall()) {
    query("#pager").style("bottom:50px");
    query("#login").style("bottom:70px");
  } else {
    query("#pager").style("bottom:20px");
    query("#login").style("bottom:40px");
  }
  // Comes last because the reload relies on the callbacks set above.
  banner_->reloadData();
}

void HomeBoard_iPhone::updatePager() {
  PageIndicator* dots = pager();
  // banner_ is null once deleteViews has run.
  if (!dots || !banner_) return;
  dots->setNumberOfPages(static_cast<int>(banner_->total()));
  dots->setCurrentPage(banner_->pageIndex());
}

void HomeBoard_iPhone::login() {
  // Stored before the root board is looked up, so the introduction counts as done even if no root
  // board is found.
  app().shared<SettingsStore>().set("isFirst", Json("second"));
  if (RootBoard* root = RootBoard::of(app())) root->showLogin();
}

}  // namespace qzv
