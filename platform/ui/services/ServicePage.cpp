/*
 * Presents a page in a new stack and lets it answer once. Both answer() and giveFallback() set
 * answered_ before running a callback, so whichever comes first wins and a nested call does
 * nothing.
 */
#include "platform/ui/services/ServicePage.h"

#include "platform/core/Application.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/window/Window.h"

namespace qzv {

ServicePage::ServicePage(Application& app) : Board(app) { declareClass("ServicePage"); }

bool ServicePage::present(Application& app, const std::shared_ptr<ServicePage>& page) {
  ViewController* root = app.shared<Window>().rootViewController();
  if (!root) {
    page->giveFallback();
    return false;
  }
  root->present(BoardStack::make(app, page), true);
  return true;
}

void ServicePage::answer(std::function<void()> answer) {
  if (answered_) return;
  answered_ = true;
  fallback_ = nullptr;
  // present() shows the stack rather than the page itself, so the stack has to be asked too.
  bool shown = presenting() || (stack() && stack()->presenting());
  if (!shown) {
    if (answer) answer();
    return;
  }
  dismiss(true, std::move(answer));
}

void ServicePage::giveFallback() {
  if (answered_) return;
  answered_ = true;
  std::function<void()> fallback = std::move(fallback_);
  if (fallback) fallback();
}

void ServicePage::unload() { giveFallback(); }

}  // namespace qzv
