// A web view that counts the resource loads of what it shows: every load it
// starts (the page and everything the page pulls in) adds 1 to
// resourceCount, every load that ends or fails adds 1 to
// resourceCompletedCount and then tells the progress delegate both counts.
// The view never resets the counts; its owner does.
//
// Owned by its superview (View::make<IMTWebView>(app)). Main-loop thread only.
#pragma once

#include "platform/render/WebView.h"

#include <cstdint>

namespace qzv {

class IMTWebView;

// Told of every ended or failed resource load of an IMTWebView.
class IMTWebViewProgressDelegate {
 public:
  virtual ~IMTWebViewProgressDelegate() = default;
  virtual void webViewDidReceiveResourceNumber(IMTWebView& webView, std::int32_t completed,
                                               std::int32_t total) = 0;
};

class IMTWebView : public WebView {
 public:
  static constexpr std::string_view declaredClass = "IMTWebView";
  explicit IMTWebView(Application& app);

  std::int32_t resourceCount() const { return resourceCount_; }
  void setResourceCount(std::int32_t count) { resourceCount_ = count; }
  std::int32_t resourceCompletedCount() const { return resourceCompletedCount_; }
  void setResourceCompletedCount(std::int32_t count) { resourceCompletedCount_ = count; }

  // Not owned; null for none. The delegate must outlive the view or clear it.
  void setProgressDelegate(IMTWebViewProgressDelegate* delegate) { progressDelegate_ = delegate; }
  IMTWebViewProgressDelegate* progressDelegate() const { return progressDelegate_; }

 private:
  std::int32_t resourceCount_ = 0;
  std::int32_t resourceCompletedCount_ = 0;
  IMTWebViewProgressDelegate* progressDelegate_ = nullptr;
};

}  // namespace qzv
