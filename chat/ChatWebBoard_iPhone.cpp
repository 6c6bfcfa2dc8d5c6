/*
 * Loads one web address and shows its progress by counting resources. The first appearance escapes
 * the address and keeps the result, so the address must be set before then; a later change does
 * not alter what is loaded. The web view's listener raises the two counters and passes them to the
 * progress report, which moves the bar and removes it when they match.
 */
#include "chat/ChatWebBoard_iPhone.h"

#include "platform/core/Application.h"
#include "platform/core/Utf16.h"
#include "platform/render/WebView.h"
#include "platform/ui/board/NavigationBar.h"
#include "platform/ui/view/ProgressBar.h"
#include "platform/ui/window/Screen.h"

#include <cctype>
#include <string_view>

namespace qzv {

namespace {

// The cast matters: std::isxdigit is undefined for negative values, which UTF-8 bytes become where
// char is signed.
bool isHex(char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; }

// Characters an address holds as they are: unreserved and reserved ones.
bool keeps(unsigned char c) {
  if (std::isalnum(c)) return true;
  // The percent sign is left out on purpose, so that escapeAddress can tell an existing escape
  // from a stray one.
  return std::string_view("-._~:/?#[]@!$&'()*+,;=").find(static_cast<char>(c)) != std::string_view::npos;
}

}  // namespace

ChatWebBoard_iPhone::ChatWebBoard_iPhone(Application& app) : Board(app) {
  declareClass(declaredClass);
  setTabbar(Tabbar::hidden);
}

bool ChatWebBoard_iPhone::canOpen(const std::string& address) {
  const std::string lower = asciiLower(address);
  return lower.starts_with("http://") || lower.starts_with("https://");
}

std::string ChatWebBoard_iPhone::escapeAddress(const std::string& address) {
  static constexpr char digits[] = "0123456789ABCDEF";
  std::string out;
  for (std::size_t i = 0; i < address.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(address[i]);
    // A percent sign followed by two hex digits passes unchanged, so escaping twice gives the same
    // result. "a%20b c%" becomes "a%20b%20c%25": the escape stays, the space is escaped, and the
    // last percent sign has no digits after it.
    if (c == '%' && i + 2 < address.size() && isHex(address[i + 1]) && isHex(address[i + 2])) {
      out += '%';
      continue;
    }
    if (keeps(c)) {
      out += static_cast<char>(c);
      continue;
    }
    out += '%';
    out += digits[c >> 4];
    out += digits[c & 0xF];
  }
  return out;
}

void ChatWebBoard_iPhone::createViews() {
  view()->setBackgroundColor(Color::rgb(243, 243, 242));
  showNavigationBar();
  showBarButton(BarSide::left, BarButton::picture("backleft2.png"));
  const Rect screen = app().shared<Screen>().bounds();
  web_ = View::make<WebView>(app());
  web_->setId("chatWeb");
  web_->setFrame(Rect{0, NavigationBar::height, screen.width, screen.height - NavigationBar::height});
  WebViewListener listener;
  listener.resourceStarted = guarded([this](const std::string&) { ++started_; });
  listener.resourceEnded = guarded([this](const std::string&, bool) {
    ++finished_;
    webViewDidReceiveResourceNumber(finished_, started_);
  });
  web_->setListener(std::move(listener));
  view()->addSubview(web_);
  // Removes the bar of an earlier call, so that only one is ever on screen.
  if (bar_) bar_->removeFromSuperview();
  bar_ = View::make<ProgressBar>();
  bar_->setId("webProgress");
  bar_->setFrame(Rect{0, NavigationBar::height, screen.width, 4});
  bar_->setProgressColor(Color::rgb(197, 92, 239));
  view()->addSubview(bar_);
}

void ChatWebBoard_iPhone::willAppear() {
  if (escaped_.empty()) escaped_ = escapeAddress(url_);
  // Runs at every appearance, so coming back to this screen loads the page again.
  if (web_ && canOpen(escaped_)) web_->loadUrl(escaped_);
}

void ChatWebBoard_iPhone::webViewDidReceiveResourceNumber(std::int32_t finished, std::int32_t started) {
  if (!bar_) return;
  // Three of four resources ended gives 0.75; the check avoids dividing by zero when none has
  // started.
  bar_->setProgress(started > 0 ? static_cast<float>(finished) / static_cast<float>(started) : 0.0f);
  if (finished != started) return;
  bar_->removeFromSuperview();
  // With the bar released, later reports return at the top of this method.
  bar_.reset();
  started_ = 0;
  finished_ = 0;
}

void ChatWebBoard_iPhone::leftTouched() { dismiss(true); }

}  // namespace qzv
