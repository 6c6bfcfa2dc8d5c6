/*
 * Fetches a page, has litehtml lay it out at the view's width and draws the part scrolled into
 * view. navigate() drops the old page and posts the fetch, pageArrived() builds the document, and
 * image() and styleSheet() start further loads whose arrival lays it out or builds it again.
 * started_ and ended_ count these loads for the progress and the end of the page. Late callbacks
 * check the shared alive_ flag before touching the view, and page_ to see whether their page is
 * still the current one.
 */
#include "platform/render/WebView.h"

#include "platform/core/Application.h"
#include "platform/render/HtmlDefaultStyle.h"
#include "platform/ui/window/Window.h"

#include <cairo.h>

namespace qzv {

WebView::WebView(Application& app) : app_(app) {
  declareClass("WebView");
  context_.load_master_stylesheet(HtmlDefaultStyle::css());
  setBackgroundColor(Color::white(1));
}

WebView::~WebView() {
  *alive_ = false;
  // Emptied before stopLoading(), which would otherwise report each open resource to the listener
  // while the view is being destroyed.
  listener_ = {};
  stopLoading();
}

bool WebView::loadUrl(const std::string& url) {
  if (!ImageCache::isFetchable(url)) {
    // The failure is reported from the loop, after this call has returned false; the current page
    // and the history stay as they are.
    app_.loop().post([this, alive = alive_, url] {
      if (*alive && listener_.pageFailed) listener_.pageFailed(url, "only http and https addresses load");
    });
    return false;
  }
  history_.push_back(url);
  navigate(url);
  return true;
}

void WebView::reload() {
  if (!history_.empty()) navigate(url());
}

bool WebView::goBack() {
  if (!canGoBack()) return false;
  // The last entry is the current page. navigate() adds none, so going back shortens the history:
  // A, B, C becomes A, B and loads B.
  history_.pop_back();
  navigate(history_.back());
  return true;
}

void WebView::stopLoading() {
  // A new page number makes every late answer of the old loads stale.
  ++page_;
  if (HttpTransport* transport = app_.find<HttpTransport>())
    for (TransferId transfer : transfers_) transport->cancel(transfer);
  if (ImageCache* cache = app_.find<ImageCache>())
    for (ImageLoadId load : imageLoads_) cache->cancel(load);
  transfers_.clear();
  imageLoads_.clear();
  loading_ = false;
  // The loads stopped end as failed, so that whoever counts starts and ends
  // sees them balance.
  while (!openResources_.empty()) {
    // A copy, because endResource() erases the entry and still passes the address to the listener
    // afterwards.
    std::string url = *openResources_.begin();
    endResource(url, false);
  }
}

void WebView::navigate(const std::string& url) {
  // Must come first: it closes the old page's counts before they are reset and raises page_, which
  // the task below captures.
  stopLoading();
  // The document holds a raw pointer to the container, so it has to go before the container is
  // replaced.
  document_.reset();
  container_ = std::make_unique<HtmlContainer>(app_.shared<TextEngine>(), *this);
  container_->setPageUrl(url);
  html_.clear();
  styleSheets_.clear();
  images_.clear();
  imagesAsked_.clear();
  started_ = ended_ = 0;
  loading_ = true;
  pageLoaded_ = false;
  ++version_;
  setContentSize(frame().size());
  setContentOffset(Point{});
  std::uint64_t page = page_;
  app_.loop().post([this, alive = alive_, page, url] {
    // With two calls before the loop runs, say pages 5 and 6, the task of page 5 stops here and
    // only the second address is fetched.
    if (!*alive || !isCurrent(page)) return;
    if (listener_.pageStarted) listener_.pageStarted(url);
    startResource(url);
    HttpTransport* transport = app_.find<HttpTransport>();
    if (!transport) {
      // A made-up failed response takes the usual failure path, so the resource started above is
      // ended too.
      pageArrived(page, url, HttpResponse{0, {}, HttpError::connection, "no transport"});
      return;
    }
    HttpRequest request;
    request.url = url;
    transfers_.push_back(transport->start(std::move(request), [this, alive, page, url](HttpResponse response) {
      if (*alive) pageArrived(page, url, std::move(response));
    }));
  });
}

void WebView::pageArrived(std::uint64_t page, const std::string& url, HttpResponse response) {
  // A stale answer must not touch the counts: stopLoading() has already ended its resource.
  if (!isCurrent(page)) return;
  if (!response.isOk()) {
    endResource(url, false);
    loading_ = false;
    std::string reason = response.error != HttpError::none ? httpErrorName(response.error)
                                                            : "status " + std::to_string(response.status);
    if (listener_.pageFailed) listener_.pageFailed(url, reason);
    return;
  }
  html_ = std::move(response.body);
  pageLoaded_ = true;
  buildDocument();
  // The page ends after its own resources have started, so the progress
  // never reaches 1 before they are counted.
  endResource(url, true);
  finishIfDone();
}

// Parses html_ afresh, which is why the source is kept: each style sheet that arrives runs this
// again, and styleSheet() then answers from what it has stored.
void WebView::buildDocument() {
  document_ = litehtml::document::createFromUTF8(html_.c_str(), container_.get(), &context_);
  relayout();
}

void WebView::relayout() {
  ++version_;
  // Without a width there is nothing to lay out yet; sizeChanged() comes back here once there is
  // one.
  if (!document_ || frame().width <= 0) return;
  container_->setViewport(frame().size());
  document_->render(static_cast<int>(frame().width));
  // A page shorter than the view still fills it: 300 points of content in a 600-point frame give a
  // height of 600.
  setContentSize(Size{frame().width, std::max<Points>(frame().height, document_->height())});
}

void WebView::sizeChanged() { relayout(); }

void WebView::startResource(const std::string& url) {
  ++started_;
  openResources_.insert(url);
  if (listener_.resourceStarted) listener_.resourceStarted(url);
}

void WebView::endResource(const std::string& url, bool ok) {
  ++ended_;
  if (auto open = openResources_.find(url); open != openResources_.end()) openResources_.erase(open);
  if (listener_.resourceEnded) listener_.resourceEnded(url, ok);
}

void WebView::finishIfDone() {
  // If building the page starts two pictures, started_ is 3 and the page's own end makes ended_ 1,
  // so only the third end passes. Clearing loading_ then keeps pageFinished from running again for
  // loads started later.
  if (!loading_ || !pageLoaded_ || ended_ < started_) return;
  loading_ = false;
  if (listener_.pageFinished) listener_.pageFinished(url());
}

// May fall when more resources start: 1 of 2 is 0.5, and one more start makes it a third.
double WebView::progress() const { return started_ > 0 ? static_cast<double>(ended_) / started_ : 0; }

std::string WebView::pageText() const {
  std::string text;
  if (document_ && document_->root()) document_->root()->get_text(text);
  return text;
}

ImagePtr WebView::image(const std::string& url) {
  if (auto found = images_.find(url); found != images_.end()) return found->second;
  // The insert fails for an address asked before, so each is loaded once a page. One still
  // loading, failed or not fetchable gives null until navigate() clears the set.
  if (!imagesAsked_.insert(url).second || !ImageCache::isFetchable(url)) return nullptr;
  startResource(url);
  std::uint64_t page = page_;
  imageLoads_.push_back(app_.shared<ImageCache>().load(url, [this, alive = alive_, page, url](ImagePtr image) {
    if (!*alive || !isCurrent(page)) return;
    endResource(url, image != nullptr);
    if (image) {
      images_[url] = std::move(image);
      // The picture's size may move what stands around it.
      relayout();
    }
    finishIfDone();
  }));
  return nullptr;
}

std::optional<std::string> WebView::styleSheet(const std::string& url) {
  if (auto found = styleSheets_.find(url); found != styleSheets_.end()) return found->second;
  HttpTransport* transport = app_.find<HttpTransport>();
  if (!ImageCache::isFetchable(url) || !transport) return styleSheets_[url] = std::string();
  // No value means on its way, an empty string means nothing to apply. Storing this before the
  // load keeps a rebuild in the meantime from starting a second one.
  styleSheets_[url] = std::nullopt;
  startResource(url);
  std::uint64_t page = page_;
  HttpRequest request;
  request.url = url;
  transfers_.push_back(transport->start(std::move(request), [this, alive = alive_, page, url](HttpResponse response) {
    if (!*alive || !isCurrent(page)) return;
    endResource(url, response.isOk());
    styleSheets_[url] = response.isOk() ? std::move(response.body) : std::string();
    // Built before finishIfDone(), so that whatever the new sheet makes the page load is counted
    // first.
    buildDocument();
    finishIfDone();
  }));
  return std::nullopt;
}

void WebView::openLink(const std::string& url) {
  // Not from inside litehtml's click handling: the document it walks would go.
  app_.loop().post([this, alive = alive_, url] {
    if (*alive) loadUrl(url);
  });
}

void WebView::touchEnded(const Touch& touch) {
  // Read before the scroll view handles the end of the touch, which may change its dragging state.
  bool tap = !isDragging() && touch.travel() < Window::dragThreshold;
  ScrollView::touchEnded(touch);
  if (!tap || !document_) return;
  Point at = convertFromWindow(touch.location);
  // litehtml takes both the place in the page and the place in the view: scrolled by 300, a tap 50
  // below the view's top is at 350 and 50.
  Point client{at.x - contentOffset().x, at.y - contentOffset().y};
  litehtml::position::vector changed;
  int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
  document_->on_lbutton_down(x, y, static_cast<int>(client.x), static_cast<int>(client.y), changed);
  document_->on_lbutton_up(x, y, static_cast<int>(client.x), static_cast<int>(client.y), changed);
}

void WebView::drawContent(cairo_t* cairo) {
  Rect bounds{0, 0, frame().width, frame().height};
  cairo_save(cairo);
  cairo_rectangle(cairo, 0, 0, bounds.width, bounds.height);
  cairo_clip(cairo);
  if (document_) {
    Point offset = contentOffset();
    cairo_translate(cairo, -offset.x, -offset.y);
    // The casts drop fractions, and the extra point makes up for it: an offset of 10.7 and a width
    // of 100 reach 110.7, which 10 + 101 covers.
    litehtml::position visible(static_cast<int>(offset.x), static_cast<int>(offset.y),
                               static_cast<int>(bounds.width) + 1, static_cast<int>(bounds.height) + 1);
    document_->draw(reinterpret_cast<litehtml::uint_ptr>(cairo), 0, 0, &visible);
  }
  cairo_restore(cairo);
}

}  // namespace qzv
