/*
 * Opens a fixed server page and puts two picture buttons on the left of the navigation bar. Back
 * walks through the web view's history and falls back to closeBack when none is left; close calls
 * closeBack directly.
 */
#include "shell/QuestionBoard_iPhone.h"

#include "platform/ui/board/BoardStack.h"
#include "platform/ui/view/Button.h"

namespace qzv {

namespace {

std::shared_ptr<Button> barButton(const char* id, Rect frame, const char* image) {
  auto button = View::make<Button>();
  button->setId(id);
  button->setFrame(frame);
  // One picture for all three states, so the button looks the same while pressed.
  for (ControlState state : {ControlState::normal, ControlState::highlighted, ControlState::selected})
    button->setImage(ImageRef::bundle(image), state);
  return button;
}

}  // namespace

QuestionBoard_iPhone::QuestionBoard_iPhone(Application& app)
    : WebPageBoard(app, "常见问题", "/ClientUser/qus_cate.html") {
  declareClass(declaredClass);
}

void QuestionBoard_iPhone::showLeftButtons() {
  auto buttons = View::make<View>();
  // Back covers 0 to 15 and close 25 to 55, which leaves a gap of 10 and fills the width of 55.
  buttons->setFrame({0, 0, 55, 20});
  auto back = barButton("goBack", {0, 0, 15, 20}, "backleft2.png");
  auto close = barButton("closeBack", {25, 0, 30, 20}, "closeView.png");
  back->addAction(ControlEvent::touchUpInside, [this] { goBack(); });
  close->addAction(ControlEvent::touchUpInside, [this] { closeBack(); });
  buttons->addSubview(back);
  buttons->addSubview(close);
  showBarButton(BarSide::left, BarButton::custom(buttons));
}

void QuestionBoard_iPhone::goBack() {
  // A board without a web view closes too.
  if (webView() && webView()->canGoBack()) {
    webView()->goBack();
    return;
  }
  closeBack();
}

void QuestionBoard_iPhone::closeBack() {
  if (BoardStack* own = stack()) own->pop();
}

}  // namespace qzv
