// A web page inside the screen: loads an http or https address through the
// Application's HttpTransport, lays the HTML out with litehtml and draws it
// with our Cairo code; pictures come through the image cache and style
// sheets through the transport. It scrolls like any scroll view; a tap on a
// link opens it (http and https only) as the next page of its history.
//
// It reports each load: the page's start and its finish (every resource of
// it ended) or failure, and the start and end of every resource (the page
// itself, style sheets, pictures); progress() is the part of the started
// resources that ended. An address of any other scheme is refused: nothing
// loads and the page fails at once.
//
// Owned by its superview (made with View::make<WebView>(app)). Main-loop
// thread only; every report runs on the main loop, never inside loadUrl().
#pragma once

#include "platform/net/HttpTransport.h"
#include "platform/render/HtmlContainer.h"
#include "platform/render/SelfDrawing.h"
#include "platform/ui/image/ImageCache.h"
#include "platform/ui/view/ScrollView.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace qzv {

class Application;

// What a web view reports; any of them may be left empty.
struct WebViewListener {
  std::function<void(const std::string& url)> pageStarted;
  std::function<void(const std::string& url)> pageFinished;
  std::function<void(const std::string& url, const std::string& reason)> pageFailed;
  std::function<void(const std::string& url)> resourceStarted;
  // `ok` is false for a resource that failed.
  std::function<void(const std::string& url, bool ok)> resourceEnded;
};

class WebView : public ScrollView, public SelfDrawing, public HtmlResources {
 public:
  explicit WebView(Application& app);
  ~WebView() override;

  void setListener(WebViewListener listener) { listener_ = std::move(listener); }

  // Loads `url` as the next page of the history. Returns false (and reports
  // the failure) for an address that is not http or https.
  bool loadUrl(const std::string& url);
  // Loads the current page again.
  void reload();
  // Stops every load of the current page: each one still open is reported
  // as a failed end at once, and nothing more comes of it.
  void stopLoading();
  bool canGoBack() const { return history_.size() > 1; }
  // Loads the page before the current one; false when there is none.
  bool goBack();

  // The current page's address, and its title once it has arrived.
  const std::string& url() const { return history_.empty() ? empty_ : history_.back(); }
  std::string title() const { return container_ ? container_->title() : std::string(); }
  bool isLoading() const { return loading_; }
  // Ended ÷ started resources of the current page (0 before any start).
  double progress() const;
  // The page's text, for tests and scripts that look for words on it.
  std::string pageText() const;

  void drawContent(cairo_t* cairo) override;
  std::uint64_t contentVersion() const override { return version_; }

  void touchEnded(const Touch& touch) override;

 protected:
  void sizeChanged() override;

 private:
  void navigate(const std::string& url);
  void pageArrived(std::uint64_t page, const std::string& url, HttpResponse response);
  void buildDocument();
  void relayout();
  void startResource(const std::string& url);
  void endResource(const std::string& url, bool ok);
  void finishIfDone();
  bool isCurrent(std::uint64_t page) const { return page == page_; }

  ImagePtr image(const std::string& url) override;
  std::optional<std::string> styleSheet(const std::string& url) override;
  void openLink(const std::string& url) override;

  Application& app_;
  WebViewListener listener_;
  litehtml::context context_;
  std::unique_ptr<HtmlContainer> container_;
  litehtml::document::ptr document_;
  std::string html_;
  std::vector<std::string> history_;
  std::uint64_t page_ = 0;
  bool loading_ = false;
  bool pageLoaded_ = false;
  int started_ = 0;
  int ended_ = 0;
  std::multiset<std::string> openResources_;  // started and not yet ended
  std::uint64_t version_ = 0;
  std::vector<TransferId> transfers_;
  std::vector<ImageLoadId> imageLoads_;
  std::map<std::string, std::optional<std::string>> styleSheets_;
  std::map<std::string, ImagePtr> images_;
  std::set<std::string> imagesAsked_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  static inline const std::string empty_;
};

}  // namespace qzv
