/*
 * Counts resource loads through a listener set at construction; the completed count rises before
 * the delegate is called, so the figures include the load just ended.
 */
#include "shell/IMTWebView.h"

namespace qzv {

IMTWebView::IMTWebView(Application& app) : WebView(app) {
  declareClass(declaredClass);
  WebViewListener listener;
  listener.resourceStarted = [this](const std::string&) { ++resourceCount_; };
  listener.resourceEnded = [this](const std::string&, bool) {
    ++resourceCompletedCount_;
    if (progressDelegate_) progressDelegate_->webViewDidReceiveResourceNumber(*this, resourceCompletedCount_, resourceCount_);
  };
  setListener(std::move(listener));
}

}  // namespace qzv
