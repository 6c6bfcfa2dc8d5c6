/*
 * Shows a server page in a web view and turns its resource counts into a progress bar. createViews
 * builds both views, willAppear requests the page, and the web view reports back through the
 * progress delegate.
 */
#include "shell/WebPageBoard.h"

#include "platform/core/Application.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/board/NavigationBar.h"
#include "platform/ui/window/Screen.h"

namespace qzv {

WebPageBoard::WebPageBoard(Application& app, std::string title, std::string path)
    : Board(app), title_(std::move(title)), path_(std::move(path)) {
  declareClass(declaredClass);
}

void WebPageBoard::willAppear() { loadWebPageWithString(pageAddress()); }

WebPageBoard::~WebPageBoard() {
  // The web view is shared and holds a plain pointer to this board, so it must be unhooked in case
  // it outlives the board.
  if (webView_) webView_->setProgressDelegate(nullptr);
}

std::string WebPageBoard::pageAddress() const { return app().settings().serverBase() + path_; }

void WebPageBoard::showLeftButtons() { showBarButton(BarSide::left, BarButton::picture("backleft2.png")); }

void WebPageBoard::createViews() {
  view()->setBackgroundColor(Color::rgb(243, 243, 242));
  setTitle(title_);
  showNavigationBar();
  showLeftButtons();

  Rect screen = app().shared<Screen>().bounds();
  webView_ = View::make<IMTWebView>(app());
  webView_->setFrame(screen);
  webView_->setProgressDelegate(this);
  view()->addSubview(webView_);

  // A bar left from an earlier build of the views is taken out first. The new one is added after
  // the web view so that it lies on top.
  if (chromeBar_) chromeBar_->removeFromSuperview();
  chromeBar_ = View::make<ProgressBar>();
  chromeBar_->setFrame({0, NavigationBar::height, screen.width, 4});
  view()->addSubview(chromeBar_);
}

void WebPageBoard::loadWebPageWithString(const std::string& address) {
  if (webView_) webView_->loadUrl(address);
}

void WebPageBoard::webViewDidReceiveResourceNumber(IMTWebView& webView, std::int32_t completed, std::int32_t total) {
  // The cast avoids integer division: 3 of 8 gives 0.375 and not 0. A total of 0 skips the
  // division.
  if (chromeBar_ && total > 0) chromeBar_->setProgress(static_cast<double>(completed) / total);
  if (completed != total) return;
  if (chromeBar_) {
    chromeBar_->removeFromSuperview();
    chromeBar_.reset();
  }
  webView.setResourceCount(0);
  webView.setResourceCompletedCount(0);
}

}  // namespace qzv
