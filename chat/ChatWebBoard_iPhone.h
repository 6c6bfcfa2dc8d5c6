// The web page of a link tapped in a chat: the page under the navigation
// bar (a back picture, no title) with a thin progress bar at its top
// ("#webProgress") that follows the page's resources (ended / started)
// and goes for good once all that started have ended. The address is
// escaped once into an address of its own (characters an address cannot
// hold, such as spaces or Chinese, percent-escaped as UTF-8; escapes
// already in it kept); `url` stays as given. Only http and https open.
// The left button closes the page's presentation.
//
// Made with Board::make, given its address, and presented in a stack of
// its own. Main-loop thread only.
#pragma once

#include "platform/ui/board/Board.h"

#include <cstdint>
#include <memory>
#include <string>

namespace qzv {

class ProgressBar;
class WebView;

class ChatWebBoard_iPhone : public Board {
 public:
  static constexpr std::string_view declaredClass = "ChatWebBoard_iPhone";
  explicit ChatWebBoard_iPhone(Application& app);

  // Whether a link may open here: an http or https address.
  static bool canOpen(const std::string& address);
  // `address` with what an address cannot hold percent-escaped (UTF-8).
  static std::string escapeAddress(const std::string& address);

  void setUrl(std::string url) { url_ = std::move(url); }
  const std::string& url() const { return url_; }
  // The address requested: `url` escaped, once.
  const std::string& requestAddress() const { return escaped_; }
  WebView* webView() const { return web_.get(); }
  ProgressBar* chromeBar() const { return bar_.get(); }

  // A progress report: `finished` of the `started` resources ended.
  void webViewDidReceiveResourceNumber(std::int32_t finished, std::int32_t started);

 protected:
  void createViews() override;
  void willAppear() override;
  void leftTouched() override;

 private:
  std::string url_;
  std::string escaped_;
  std::shared_ptr<WebView> web_;
  std::shared_ptr<ProgressBar> bar_;
  std::int32_t started_ = 0;
  std::int32_t finished_ = 0;
};

}  // namespace qzv
