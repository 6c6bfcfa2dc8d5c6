// What the three web information pages share: a board showing one page of
// the server's host in an IMTWebView under a thin progress bar. The page is
// requested at every appearance; the bar fills as the page's resources end
// and goes away for good once every started load has ended, after which the
// counts are set back to 0 whenever they meet again.
//
// Owned by its stack. Main-loop thread only.
#pragma once

#include "platform/ui/board/Board.h"
#include "platform/ui/view/ProgressBar.h"
#include "shell/IMTWebView.h"

#include <memory>
#include <string>

namespace qzv {

class WebPageBoard : public Board, public IMTWebViewProgressDelegate {
 public:
  static constexpr std::string_view declaredClass = "WebPageBoard";
  // The board shows `path` ("/ClientUser/Intro.html") of the server's host
  // under the navigation title `title`.
  WebPageBoard(Application& app, std::string title, std::string path);
  ~WebPageBoard() override;

  // The page's address: the configured server scheme and host, then the path.
  std::string pageAddress() const;
  // Loads `address` in the web view.
  void loadWebPageWithString(const std::string& address);

  IMTWebView* webView() const { return webView_.get(); }
  // The progress bar, or null once the first load has completed.
  ProgressBar* chromeBar() const { return chromeBar_.get(); }

  void webViewDidReceiveResourceNumber(IMTWebView& webView, std::int32_t completed, std::int32_t total) override;

 protected:
  void willAppear() override;
  // The left navigation button; the plain one pops the board.
  virtual void showLeftButtons();

 private:
  void createViews() override;

  std::string title_;
  std::string path_;
  std::shared_ptr<IMTWebView> webView_;
  std::shared_ptr<ProgressBar> chromeBar_;
};

}  // namespace qzv
