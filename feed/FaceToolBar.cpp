/*
 * Builds and moves the comment input row, its emoji panel and the page dots inside a host view.
 * The row's frame is shared state: the keyboard notifications, the face button, the growing text
 * and the return to rest all read or set it, and its position and height help decide what the face
 * button does next. type_ tells keyboardWillHide whether the panel has taken the keyboard's place,
 * and keyboardIsShow_ follows the notifications. Text typed or picked in the panel ends up in one
 * text view, which sendAction hands to the delegate and empties.
 */
#include "feed/FaceToolBar.h"

#include "common/FaceText.h"
#include "feed/FacialEmojiView.h"
#include "platform/core/Application.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/keyboard/KeyboardInfo.h"
#include "platform/ui/keyboard/KeyboardMonitor.h"
#include "platform/ui/textview/GrowingTextView.h"
#include "platform/ui/view/Button.h"
#include "platform/ui/view/PageIndicator.h"
#include "platform/ui/view/ScrollView.h"
#include "platform/ui/view/TextView.h"
#include "platform/ui/window/Screen.h"

#include <algorithm>

namespace qzv {

namespace {

constexpr Points pageWidth = 320;

}  // namespace

// Construction takes two steps because build calls shared_from_this(), which works only once a
// shared_ptr owns the bar; calling build from the constructor would throw.
std::shared_ptr<FaceToolBar> FaceToolBar::make(Application& app, Rect frame, const std::shared_ptr<View>& host) {
  auto bar = View::make<FaceToolBar>(app, frame);
  bar->build(host);
  return bar;
}

FaceToolBar::FaceToolBar(Application& app, Rect frame) : FaceBar(app) {
  declareClass(declaredClass);
  setFrame(frame);
}

// Takes the host's size from the screen once; later moves reckon from the stored hostWidth_ and
// hostHeight_, so they do not follow a host that is resized afterwards.
void FaceToolBar::build(const std::shared_ptr<View>& host) {
  host_ = host;
  const Size screen = app().shared<Screen>().size();
  host->setFrame(Rect{0, 0, screen.width, screen.height});
  hostWidth_ = screen.width;
  hostHeight_ = screen.height;
  const Points w = hostWidth_, h = hostHeight_;

  toolBar_ = View::make<View>();
  toolBar_->setId("faceToolBar");
  toolBar_->setFrame(Rect{0, h - rowHeight, w, rowHeight});
  toolBar_->setBackgroundColor(Color::rgb(247, 247, 247));

  textView_ = View::make<GrowingTextView>(app());
  textView_->setId("commentText");
  // In a 320-point-wide host the face button spans 5 to 39, the text 40 to 265 and the send button
  // 270 to 320. Only the send button follows the host's width; the text keeps its 225 points.
  textView_->setFrame(Rect{40, 5, 225, 50});
  textView_->setScrollIndicatorInsets(EdgeInsets{4, 0, 15, 0});
  textView_->internalTextView().setReturnKey(ReturnKey::done);
  textView_->internalTextView().mutableStyle().font = Font{"", 14, false};
  textView_->internalTextView().setBackgroundColor(Color::white(1));
  textView_->internalTextView().mutableStyle().cornerRadius = 4;
  textView_->setMaxNumberOfLines(5);
  // The callbacks hold the bar weakly: the bar owns these views and the views own the callbacks,
  // so a strong pointer would form a cycle. The host also keeps the views, which can therefore
  // outlive the bar; lock() then makes the callbacks do nothing.
  std::weak_ptr<FaceToolBar> self = std::static_pointer_cast<FaceToolBar>(shared_from_this());
  textView_->setWillChangeHeight([self](GrowingTextView&, Points height) {
    if (auto bar = self.lock()) bar->heightWillChange(height);
  });
  // The return key acts as the send button; the false answer keeps it from also putting a line
  // break into the text.
  textView_->setShouldReturn([self](GrowingTextView&) {
    if (auto bar = self.lock()) bar->sendAction();
    return false;
  });
  textView_->setDidChange([self](GrowingTextView&) {
    if (auto bar = self.lock()) bar->sendButton_->setEnabled(true);
  });
  toolBar_->addSubview(textView_);

  faceButton_ = View::make<Button>();
  faceButton_->setId("faceButton");
  faceButton_->setFrame(Rect{5, 7, 34, 34});
  faceButton_->setBackgroundImage(ImageRef::bundle("activeemoj"));
  faceButton_->addAction(ControlEvent::touchUpInside, [self] {
    if (auto bar = self.lock()) bar->disFaceKeyboard();
  });
  toolBar_->addSubview(faceButton_);

  sendButton_ = View::make<Button>();
  sendButton_->setId("sendButton");
  sendButton_->setFrame(Rect{w - 50, 0, 50, rowHeight});
  sendButton_->setTitle("评论");
  sendButton_->setTitleColor(Color::white(1));
  sendButton_->setBackgroundColor(Color::rgb(197, 92, 239));
  sendButton_->mutableStyle().textAlignment = TextAlignment::center;
  sendButton_->mutableStyle().font = Font{"", 15, false};
  sendButton_->addAction(ControlEvent::touchUpInside, [self] {
    if (auto bar = self.lock()) bar->sendAction();
  });
  toolBar_->addSubview(sendButton_);

  observeKeyboard(KeyboardMonitor::willShowNotification, [this](const KeyboardInfo& info) { keyboardWillShow(info); });
  observeKeyboard(KeyboardMonitor::willHideNotification, [this](const KeyboardInfo&) { keyboardWillHide(); });

  // The panel waits just below the host's foot (y = h) until disFaceKeyboard slides it up.
  scrollView_ = View::make<ScrollView>();
  scrollView_->setId("facePanel");
  scrollView_->setFrame(Rect{0, h, w, panelHeight});
  scrollView_->mutableStyle().backgroundImage = ImageRef::bundle("facesBack");
  scrollView_->mutableStyle().backgroundFill = BackgroundFill::tile;
  scrollView_->setPagingEnabled(true);
  scrollView_->setContentSize(Size{pageWidth, panelHeight});
  facialView_ = View::make<FacialEmojiView>(app(), Rect{12, 15, 300, 170});
  facialView_->setDelegate(std::static_pointer_cast<FaceToolBar>(shared_from_this()));
  facialView_->loadFacialView(1, Size{30, 30});
  scrollView_->addSubview(facialView_);
  host->addSubview(scrollView_);

  // The dots lie over the foot of the raised panel but are a child of the host, so they do not
  // slide with it; each move of the panel has to show or hide them itself.
  pageControl_ = View::make<PageIndicator>();
  pageControl_->setFrame(Rect{98, h - 25, 150, 30});
  pageControl_->setNumberOfPages(1);
  pageControl_->setCurrentPage(0);
  pageControl_->setDotColor(Color::rgb(195, 179, 163));
  pageControl_->setCurrentDotColor(Color::rgb(132, 104, 77));
  pageControl_->setHidden(true);
  pageControl_->addAction(ControlEvent::valueChanged, [self] {
    if (auto bar = self.lock())
      bar->scrollView_->setContentOffset(Point{bar->pageControl_->currentPage() * pageWidth, 0}, true);
  });
  // The division is cut to a whole number, so the dot changes only when a full page has passed:
  // offset 319 gives page 0, offset 320 page 1.
  scrollView_->addListener([self](ScrollView& panel, ScrollEvent event) {
    auto bar = self.lock();
    if (bar && event == ScrollEvent::didScroll)
      bar->pageControl_->setCurrentPage(static_cast<int>(panel.contentOffset().x / pageWidth));
  });
  host->addSubview(pageControl_);
  // Added last so that the row lies in front of the panel and the dots.
  host->addSubview(toolBar_);
}

// Starting from the current state lets a new slide take over from one still running without a
// jump. The parameter hides the function of the same name, hence the qualified qzv::seconds.
void FaceToolBar::slide(const std::shared_ptr<View>& view, Rect to, double seconds) {
  app().shared<Animator>().run(Animation({.duration = qzv::seconds(seconds), .beginFromCurrentState = true}).frame(view, to));
}

void FaceToolBar::setFaceImage(const char* name) { faceButton_->setBackgroundImage(ImageRef::bundle(name)); }

// Nothing here moves the row: taking the focus brings up the keyboard, and its notification lifts
// the row in keyboardWillShow.
void FaceToolBar::selectedTextView(const std::string& placeholder) {
  textView_->becomeInputFocus();
  textView_->setPlaceholder(placeholder);
}

void FaceToolBar::sendAction() {
  textView_->setPlaceholder("");
  // A copy, taken before the text view is emptied. Clearing comes before dismissKeyBoard so that
  // any height change it reports is already in the row's frame when that method reads it.
  const std::string text = textView_->text();
  if (auto delegate = delegate_.lock()) delegate->sendTextAction(text);
  textView_->clearText();
  dismissKeyBoard();
}

void FaceToolBar::disFaceKeyboard() {
  const Points w = hostWidth_, h = hostHeight_;
  const Rect row = toolBar_->frame();
  const Rect panelUp{0, h - panelHeight, w, panelHeight};
  // Rest is recognised by the exact frame, one-line height included. With h = 568 the resting row
  // is at y = 523; it slides to 307 and the panel to 352, directly beneath it.
  if (row.y == h - rowHeight && row.height == rowHeight) {
    slide(toolBar_, Rect{0, h - panelHeight - rowHeight, w, rowHeight});
    slide(scrollView_, panelUp);
    pageControl_->setHidden(false);
    type_ = "show";
    setFaceImage("keyboard.png");
  } else if (keyboardIsShow_) {
    slide(toolBar_, Rect{0, h - panelHeight - row.height, w, row.height});
    slide(scrollView_, panelUp);
    pageControl_->setHidden(false);
    // Set before the focus is given up: keyboardWillHide would otherwise still find "hidden" and
    // drop the row to the host's foot, away from the panel.
    type_ = "show";
    textView_->resignInputFocus();
  } else {
    // Only the panel is moved here; the row is placed by keyboardWillShow once the keyboard
    // announces its frame.
    slide(scrollView_, Rect{0, h, w, panelHeight});
    textView_->becomeInputFocus();
    pageControl_->setHidden(true);
    type_ = "hidden";
  }
}

// Keeps the row's present height, so a row grown to several lines still ends exactly at the host's
// foot.
void FaceToolBar::dismissKeyBoard() {
  const Points rowH = toolBar_->frame().height;
  slide(toolBar_, Rect{0, hostHeight_ - rowH, hostWidth_, rowH});
  slide(scrollView_, Rect{0, hostHeight_, hostWidth_, panelHeight});
  pageControl_->setHidden(true);
  textView_->resignInputFocus();
  setFaceImage("activeemoj");
}

// The keyboard's frame is in window coordinates and is converted to the host's, or used as it is
// when the host is gone. A keyboard top at 352 puts a 45-point row at 307. The slide lasts as long
// as the keyboard's own, so both move together.
void FaceToolBar::keyboardWillShow(const KeyboardInfo& info) {
  auto host = host_.lock();
  const Points top = host ? host->convertFromWindow(Point{0, info.endFrame.y}).y : info.endFrame.y;
  const Points rowH = std::max(toolBar_->frame().height, rowHeight);
  slide(toolBar_, Rect{0, top - rowH, hostWidth_, rowH}, info.duration);
  setFaceImage("activeemoj");
  keyboardIsShow_ = true;
  pageControl_->setHidden(true);
}

void FaceToolBar::keyboardWillHide() {
  // With "show" the panel holds the row up, so it must stay where it is.
  if (type_ == "hidden") {
    toolBar_->setFrame(Rect{0, hostHeight_ - rowHeight, hostWidth_, rowHeight});
  }
  setFaceImage("Text");
  keyboardIsShow_ = false;
}

// Has to run while the text view still has its old height, since the growth is the difference. The
// row's lower edge stays put: growing by 17 turns y 307, height 45 into y 290, height 62, still
// ending at 352. A shrinking text gives a negative growth and moves the top down.
void FaceToolBar::heightWillChange(Points height) {
  const Points grow = height - textView_->frame().height;
  Rect row = toolBar_->frame();
  toolBar_->setFrame(Rect{row.x, row.y - grow, row.width, row.height + grow});
  const std::string text = textView_->text();
  // A text ending in a face is scrolled to its end, so that the face stays in view after the
  // change of height.
  if (FaceText::endsWithFace(text, facialView_->faces())) {
    TextView& inner = textView_->internalTextView();
    inner.setContentOffset(inner.maximumContentOffset());
  }
}

void FaceToolBar::selectedFacialView(const std::string& face) { addFace(face); }

void FaceToolBar::deleteSelected() { deleteFace(); }

// This and the next two overrides give FaceBar the text and the faces it works on, so the text
// view stays the only place where the text is kept.
std::string FaceToolBar::inputText() const { return textView_->text(); }

void FaceToolBar::setInputText(const std::string& text) { textView_->setText(text); }

const FaceGrid* FaceToolBar::faceGrid() const { return facialView_.get(); }

}  // namespace qzv
