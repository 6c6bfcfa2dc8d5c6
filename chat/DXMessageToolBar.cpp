/*
 * Runs a chat input row that grows with its text and makes room below for the keyboard or one
 * panel. Taps enter through buttonAction, typing through textChanged and keyboard moves through
 * willShowKeyboard, and their size changes go through setFrameKeepingBottom before the delegate
 * hears the new height. Two fields tie these paths together: activity_ is the panel under the row,
 * and previousTextHeight_ is the text height the frames were last laid out for. The buttons and
 * the text input exist only after placeIn, so their accessors need it first.
 */
#include "chat/DXMessageToolBar.h"

#include "chat/DXChatBarMoreView.h"
#include "chat/DXFaceView.h"
#include "chat/DXRecordView.h"
#include "platform/core/Application.h"
#include "platform/core/Utf16.h"
#include "platform/ui/keyboard/KeyboardInfo.h"
#include "platform/ui/keyboard/KeyboardMonitor.h"
#include "platform/ui/view/Button.h"
#include "platform/ui/view/ImageView.h"
#include "platform/ui/view/TextView.h"
#include "platform/ui/window/Screen.h"

#include <algorithm>
#include <cmath>

namespace qzv {

namespace {

// Together these make up the lowest row: 5 above, 36 of button and 5 below give controlRowHeight,
// 46.
constexpr Points kButton = 36;
constexpr Points kTop = 5;
constexpr Points kFacePanelHeight = 200;

// In UTF-16 a character beyond U+FFFF takes two units, the low surrogate second, so one at the end
// of a text means its last character is two units long.
bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

}  // namespace

DXMessageToolBar::DXMessageToolBar(Application& app, Rect frame)
    : app_(app), row_(View::make<View>()), rowBackground_(View::make<ImageView>()) {
  frame.height = std::max(frame.height, controlRowHeight);
  setFrame(frame);
  row_->setFrame(Rect{0, 0, frame.width, controlRowHeight});
  rowBackground_->setFrame(row_->bounds());
  row_->addSubview(rowBackground_);
  addSubview(row_);
  app_.shared<KeyboardMonitor>();
  // The handler uses the bar itself, so the Observation is kept in a member and goes when the bar
  // goes.
  keyboardFrames_ = app_.notifications().observe(KeyboardMonitor::willChangeFrameNotification, [this](const Notification& note) {
    if (auto info = KeyboardInfo::of(note)) willShowKeyboard(*info);
  });
}

void DXMessageToolBar::setMaxTextInputViewHeight(Points height) {
  // Caps the upper end only: 300 becomes 200, while a value under 36 is stored as given and raised
  // in textChanged. Frames follow at the next text change, not here.
  maxTextHeight_ = std::min(height, largestTextHeight);
}

void DXMessageToolBar::placeIn(View& superview) {
  // A bar placed a second time keeps its controls, with the positions worked out from its width at
  // the first placement.
  if (!built_) setupSubviews();
  superview.addSubview(shared());
}

void DXMessageToolBar::setupSubviews() {
  built_ = true;
  const Points w = frame().width;
  // The tag decides the branch in buttonAction: 0 is the voice toggle, 1 face, 2 more.
  auto makeButton = [this](Rect frame, const char* id, int tag) {
    auto button = View::make<Button>();
    button->setFrame(frame);
    button->setId(id);
    button->setTag(tag);
    // The action takes a raw pointer: a shared one stored inside the button would keep the button
    // alive through itself.
    button->addAction(ControlEvent::touchUpInside, [this, raw = button.get()] { buttonAction(*raw); });
    return button;
  };
  styleChange_ = makeButton(Rect{8, kTop, kButton, kButton}, "styleChangeButton", 0);
  styleChange_->setImage(ImageRef::bundle("chatBar_record"), ControlState::normal);
  styleChange_->setImage(ImageRef::bundle("chatBar_keyboard"), ControlState::selected);
  more_ = makeButton(Rect{w - 8 - kButton, kTop, kButton, kButton}, "moreButton", 2);
  more_->setImage(ImageRef::bundle("chatBar_more"), ControlState::normal);
  more_->setImage(ImageRef::bundle("chatBar_moreSelected"), ControlState::highlighted);
  more_->setImage(ImageRef::bundle("chatBar_keyboard"), ControlState::selected);
  face_ = makeButton(Rect{w - 8 - kButton - 8 - kButton, kTop, kButton, kButton}, "faceButton", 1);
  face_->setImage(ImageRef::bundle("chatBar_face"), ControlState::normal);
  face_->setImage(ImageRef::bundle("chatBar_faceSelected"), ControlState::highlighted);
  face_->setImage(ImageRef::bundle("chatBar_keyboard"), ControlState::selected);

  input_ = View::make<TextView>();
  input_->setId("inputTextView");
  input_->setScrollEnabled(true);
  input_->setReturnKey(ReturnKey::send);
  input_->setEnablesReturnKeyAutomatically(true);
  input_->setPlaceholder("");
  input_->setBackgroundColor(std::nullopt);
  input_->mutableStyle().font = Font{"", 16, false};
  input_->mutableStyle().textColor = Color::black();
  input_->mutableStyle().numberOfLines = 0;
  input_->mutableStyle().lineBreak = LineBreak::byWord;
  input_->mutableStyle().borderColor = Color::white(0.8);
  input_->mutableStyle().borderWidth = 0.65;
  input_->mutableStyle().cornerRadius = 6;
  // Return comes as a lone newline, and answering false keeps it out of the text once the message
  // is sent. Pasted text that merely contains a newline does not match and goes in.
  input_->setChangeFilter([this](std::size_t, std::size_t, std::string_view typed) {
    if (typed != "\n") return true;
    sendText();
    return false;
  });
  input_->addAction(ControlEvent::editingChanged, [this] { textChanged(); });
  input_->addAction(ControlEvent::editingDidBegin, [this] { beganEditing(); });
  const Points inputX = 8 + kButton + 6;
  // In a bar 320 wide the input runs from 50 to 222, the face button starts at 232 and the more
  // button at 276.
  input_->setFrame(Rect{inputX, kTop, w - 148, kButton});

  record_ = View::make<Button>();
  record_->setId("recordButton");
  record_->setFrame(input_->frame());
  record_->mutableStyle().font = Font{"", 15, false};
  record_->setTitleColor(Color::rgb(85, 85, 85));
  record_->setBackgroundImage(ImageRef::bundle("chatBar_recordBg"), ControlState::normal);
  record_->setBackgroundImage(ImageRef::bundle("chatBar_recordSelectedBg"), ControlState::highlighted);
  record_->mutableStyle().backgroundCaps = StretchCaps{10, 10};
  record_->setTitle("按住说话", ControlState::normal);
  record_->setTitle("松开发送", ControlState::highlighted);
  record_->mutableStyle().textAlignment = TextAlignment::center;
  record_->setHidden(true);
  // The bar never adds the overlay to a view itself; it hands it to the delegate here and takes it
  // off when the touch ends.
  record_->addAction(ControlEvent::touchDown, [this] {
    if (recordView_) recordView_->recordButtonTouchDown();
    if (auto listener = delegate(); listener && recordView_) listener->didStartRecordingVoiceAction(*recordView_);
  });
  // The delegate is called while the overlay is still metering and in its superview; both end only
  // afterwards.
  record_->addAction(ControlEvent::touchUpOutside, [this] {
    if (auto listener = delegate(); listener && recordView_) listener->didCancelRecordingVoiceAction(*recordView_);
    if (recordView_) {
      recordView_->recordButtonTouchUpOutside();
      recordView_->removeFromSuperview();
    }
  });
  record_->addAction(ControlEvent::touchUpInside, [this] {
    if (recordView_) recordView_->recordButtonTouchUpInside();
    if (auto listener = delegate(); listener && recordView_) listener->didFinishRecoingVoiceAction(*recordView_);
    if (recordView_) recordView_->removeFromSuperview();
  });
  record_->addAction(ControlEvent::touchDragExit, [this] {
    if (recordView_) recordView_->recordButtonDragOutside();
    if (auto listener = delegate(); listener && recordView_) listener->didDragOutsideAction(*recordView_);
  });
  record_->addAction(ControlEvent::touchDragEnter, [this] {
    if (recordView_) recordView_->recordButtonDragInside();
    if (auto listener = delegate(); listener && recordView_) listener->didDragInsideAction(*recordView_);
  });

  // Back to front: background, toggle, more, face, text, record.
  row_->addSubview(styleChange_);
  row_->addSubview(more_);
  row_->addSubview(face_);
  row_->addSubview(input_);
  row_->addSubview(record_);

  if (!moreView_) {
    auto panel = View::make<DXChatBarMoreView>(Rect{0, controlRowHeight, w, 80}, 1);
    panel->setBackgroundColor(Color::white(1));
    moreView_ = panel;
  }
  faceView_ = DXFaceView::make(app_, Rect{0, controlRowHeight, w, kFacePanelHeight});
  faceView_->setDelegate(std::static_pointer_cast<DXMessageToolBar>(shared()));
  faceView_->setBackgroundColor(Color::rgb(240, 242, 247));
  recordView_ = View::make<DXRecordView>(app_, Rect{90, 130, 140, 140});
  // Measured when the bar is in a window already; else the row's own height.
  const Points measured = std::ceil(static_cast<float>(input_->contentHeight()));
  // This must equal the input height set next, because textChanged moves the frames by the
  // difference from it.
  previousTextHeight_ = measured > 0 ? measured : kButton;
  input_->setFrame(Rect{inputX, kTop, w - 148, previousTextHeight_});
}

void DXMessageToolBar::setFrameKeepingBottom(Points height) {
  Rect now = frame();
  // Moving the origin up by the growth holds the bottom still: y 500 and height 46 going to 246
  // gives y 300, and the bottom stays at 546.
  setFrame(Rect{now.x, now.y + (now.height - height), now.width, height});
}

void DXMessageToolBar::willShowBottomHeight(Points height) {
  const Points total = row_->frame().height + height;
  // A bar already down to its row has nothing to give back, so the delegate is not told. Any other
  // call reports its total, even an unchanged one.
  if (height == 0 && frame().height == row_->frame().height) return;
  setFrameKeepingBottom(total);
  if (auto listener = delegate()) listener->didChangeFrameToHeight(total);
}

void DXMessageToolBar::willShowBottomView(const std::shared_ptr<View>& panel) {
  // Also ends the call when no panel is wanted and none is up. Room held by the keyboard is then
  // left alone and given back in willShowKeyboard.
  if (panel == activity_) return;
  if (panel) {
    willShowBottomHeight(panel->frame().height);
    Rect at = panel->frame();
    panel->setFrame(Rect{at.x, row_->frame().height, at.width, at.height});
    panel->setNeedsLayout();
    addSubview(panel);
  } else {
    willShowBottomHeight(0);
  }
  // The check at the top ensures that the old panel differs from the new one, so this cannot take
  // off what was just added.
  if (activity_) activity_->removeFromSuperview();
  activity_ = panel;
}

void DXMessageToolBar::willShowKeyboard(const KeyboardInfo& info) {
  const Points screenHeight = app_.shared<Screen>().height();
  // A keyboard starting at the screen's bottom edge is coming up. It takes the panel's place
  // rather than adding to it: with a 46 point row and a 216 point keyboard the bar becomes 262
  // high.
  if (info.beginFrame.y == screenHeight) {
    willShowBottomHeight(info.endFrame.height);
    if (activity_) activity_->removeFromSuperview();
    activity_ = nullptr;
  } else if (info.endFrame.y == screenHeight) {
    // The keyboard goes; a panel that came up meanwhile keeps its room.
    willShowBottomHeight(activity_ ? activity_->frame().height : 0);
  } else {
    // The keyboard was up and stays up, perhaps at another height, so only the room is adjusted.
    willShowBottomHeight(info.endFrame.height);
  }
}

void DXMessageToolBar::textChanged() {
  if (!input_) return;
  // Narrowing to float drops a tiny excess before rounding up, so 36.0000000001 gives 36 and not
  // 37.
  const Points measured = std::ceil(static_cast<float>(input_->contentHeight()));
  // The inner max keeps the upper bound from falling below the lower one, which std::clamp
  // requires; a maximum set to 20 acts as 36.
  const Points target = std::clamp(measured, minTextHeight, std::max(minTextHeight, maxTextHeight_));
  if (target == previousTextHeight_) return;
  // Bar, row and input all change by this one difference. Text going from 36 to 55 gives 19, so a
  // 46 point row becomes 65 and its buttons move to y 24, still 5 above the row's bottom.
  const Points d = target - previousTextHeight_;
  setFrameKeepingBottom(frame().height + d);
  Rect row = row_->frame();
  row.height += d;
  row_->setFrame(row);
  rowBackground_->setFrame(row_->bounds());
  Rect text = input_->frame();
  input_->setFrame(Rect{text.x, text.y, text.width, text.height + d});
  // The record button keeps its 36 points however tall the input gets.
  record_->setFrame(Rect{text.x, text.y, text.width, kButton});
  for (Button* button : {styleChange_.get(), face_.get(), more_.get()}) {
    Rect at = button->frame();
    button->setFrame(Rect{at.x, row.height - kButton - kTop, at.width, at.height});
  }
  // The bar's top rose by the same difference, so moving the panel down inside it leaves the panel
  // where it was on the screen.
  if (activity_) {
    Rect at = activity_->frame();
    activity_->setFrame(Rect{at.x, row.height, at.width, at.height});
  }
  previousTextHeight_ = target;
  if (auto listener = delegate()) listener->didChangeFrameToHeight(frame().height);
}

void DXMessageToolBar::sendText() {
  auto listener = delegate();
  // With no delegate the text stays in the input, so nothing typed is lost.
  if (!listener) return;
  std::string text = input_->text();
  listener->didSendText(text);
  input_->setText("");
  // Brings the row back to its lowest height after the text is cleared.
  textChanged();
}

void DXMessageToolBar::sendFace() {
  // The face panel's send is ignored on an empty input; sendText has no such check of its own.
  if (!input_ || input_->text().empty()) return;
  sendText();
}

void DXMessageToolBar::selectedFacialView(const std::string& face, bool isDelete) {
  if (!input_) return;
  std::u16string units = toUtf16(input_->text());
  // An empty face counts as a delete. The last two units are first tried as a face of the panel
  // and removed together if they are one; otherwise one character goes, so "ab" becomes "a". On an
  // empty text nothing is cut.
  if (isDelete || face.empty()) {
    if (units.size() >= 2 && faceView_ && faceView_->stringIsFace(fromUtf16(units.substr(units.size() - 2)))) {
      units.resize(units.size() - 2);
    } else if (!units.empty()) {
      // A character of two units (a keyboard emoji) goes whole, never half.
      units.resize(units.size() - (units.size() >= 2 && isLowSurrogate(units.back()) ? 2 : 1));
    }
    input_->setText(fromUtf16(units));
  } else {
    // The face goes at the end of the text, wherever the cursor is.
    input_->setText(input_->text() + face);
  }
  textChanged();
}

void DXMessageToolBar::beganEditing() {
  if (auto listener = delegate()) listener->inputTextViewWillBeginEditing(*input_);
  // Typing replaces voice mode and both panels, so no button may go on showing its selected
  // keyboard picture.
  styleChange_->setSelected(false);
  face_->setSelected(false);
  more_->setSelected(false);
  if (auto listener = delegate()) listener->inputTextViewDidBeginEditing(*input_);
}

void DXMessageToolBar::buttonAction(Button& button) {
  // The button is flipped first, so below, selected means that its mode was just switched on.
  button.setSelected(!button.isSelected());
  const bool selected = button.isSelected();
  auto showText = [this](bool text) {
    input_->setHidden(!text);
    record_->setHidden(text);
  };
  switch (button.tag()) {
    case 0:
      if (selected) {
        face_->setSelected(false);
        more_->setSelected(false);
        willShowBottomView(nullptr);
        // Going to voice mode discards the draft, and textChanged shrinks the row before the input
        // is hidden.
        input_->setText("");
        textChanged();
        input_->resignFirstResponder();
        showText(false);
      } else {
        showText(true);
        input_->becomeFirstResponder();
      }
      if (auto listener = delegate()) listener->didStyleChangeToRecord(selected);
      break;
    case 1:
    case 2: {
      Button& other = button.tag() == 1 ? *more_ : *face_;
      if (selected) {
        other.setSelected(false);
        // In voice mode editing had already ended, so leaving that mode is enough; otherwise the
        // keyboard must go to make way for the panel.
        if (styleChange_->isSelected())
          styleChange_->setSelected(false);
        else
          input_->resignFirstResponder();
        willShowBottomView(button.tag() == 1 ? std::static_pointer_cast<View>(faceView_) : moreView_);
        showText(true);
      } else if (button.tag() == 1 && styleChange_->isSelected()) {
        willShowBottomView(nullptr);
      } else {
        if (button.tag() == 2) styleChange_->setSelected(false);
        // The panel is not removed here: willShowKeyboard does it when the keyboard comes up.
        input_->becomeFirstResponder();
      }
      break;
    }
    default:
      break;
  }
}

void DXMessageToolBar::endEditing() {
  // The null checks let this run before placeIn, when no control exists yet.
  if (input_) input_->resignFirstResponder();
  if (face_) face_->setSelected(false);
  if (more_) more_->setSelected(false);
  willShowBottomView(nullptr);
}

void DXMessageToolBar::cancelTouchRecord() {
  // An overlay that is not on the screen has no recording touch to end, so the call does nothing.
  if (!recordView_ || !recordView_->superview()) return;
  recordView_->recordButtonTouchUpInside();
  recordView_->removeFromSuperview();
}

}  // namespace qzv
