/*
 * Supplies a white root view that calls back into its controller at each layout, so subclasses
 * place their subviews by overriding one method.
 */
#include "imadmin/BaseViewController.h"

#include "platform/core/Application.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/view/View.h"
#include "platform/ui/window/Screen.h"

namespace qzv {

namespace {

// The screen's view: hands each layout to its controller.
class LayoutView : public View {
 public:
  explicit LayoutView(std::function<void()> layout) : layout_(std::move(layout)) {}
  void layoutSubviews() override {
    // The view's own layout comes first, so the controller's placing has the last word.
    View::layoutSubviews();
    layout_();
  }

 private:
  std::function<void()> layout_;
};

}  // namespace

BaseViewController::BaseViewController(Application& app) : ViewController(app) {
  declareClass(declaredClass);
  setExtendsUnderNavigationBar(false);
  navigationItem().setBarHidden(false);
}

std::shared_ptr<View> BaseViewController::loadView() {
  // The call is virtual and made at layout time, so it reaches the subclass's override.
  auto view = View::make<LayoutView>([this] { layoutViews(); });
  view->setFrame(app().shared<Screen>().bounds());
  view->setBackgroundColor(Color::white(1));
  return view;
}

void BaseViewController::showBackButton() {
  navigationItem().setButton(BarSide::left, BarButton::picture("back.png", {44, 44}));
}

void BaseViewController::goBack(bool animated) {
  if (BoardStack* owner = stack()) owner->pop(animated);
}

}  // namespace qzv
