// The chat input bar: a control row of the voice/keyboard toggle
// ("#styleChangeButton"), the text input ("#inputTextView", replaced in
// voice mode by the hold-to-talk button "#recordButton"), the face button
// ("#faceButton") and the more button ("#moreButton"), and under the row
// the room for what shows there: the keyboard, the face panel (200 points)
// or the more panel (150). The bar keeps its bottom edge and grows upward,
// never below 46 points, as the text grows (the input from 36 to at most
// maxTextInputViewHeight points) and as the keyboard or a panel comes; it
// tells its delegate every new height, every text to send (return, or the
// face panel's send) and each step of the hold-to-talk touch, telling the
// recording overlay first (lifted outside: the delegate first).
//
// Made with View::make<DXMessageToolBar>(app, frame); placeIn() builds the
// controls and adds the bar (give it its more panel before). It observes
// the keyboard until it goes and holds its delegate without owning it.
// Main-loop thread only.
#pragma once

#include "chat/DXFaceDelegate.h"
#include "chat/DXMessageToolBarDelegate.h"
#include "platform/core/Observation.h"
#include "platform/ui/view/View.h"

#include <memory>
#include <string>

namespace qzv {

class Application;
class Button;
class DXFaceView;
class DXRecordView;
class ImageView;
class TextView;
struct KeyboardInfo;

class DXMessageToolBar : public View, public DXFaceDelegate {
 public:
  static constexpr Points controlRowHeight = 46;
  static constexpr Points minTextHeight = 36;
  static constexpr Points largestTextHeight = 200;
  static Points defaultHeight() { return controlRowHeight; }

  DXMessageToolBar(Application& app, Rect frame);

  void setDelegate(std::weak_ptr<DXMessageToolBarDelegate> delegate) { delegate_ = std::move(delegate); }
  // The more panel; the bar makes one at placing when none was given.
  void setMoreView(std::shared_ptr<View> moreView) { moreView_ = std::move(moreView); }
  View* moreView() const { return moreView_.get(); }
  DXFaceView* faceView() const { return faceView_.get(); }
  DXRecordView* recordView() const { return recordView_.get(); }
  // The panel under the row now, or null.
  View* activityButtomView() const { return activity_.get(); }

  Points maxTextInputViewHeight() const { return maxTextHeight_; }
  // At most 200.
  void setMaxTextInputViewHeight(Points height);

  // Builds the controls and panels (once) and adds the bar to `superview`.
  void placeIn(View& superview);

  TextView& inputTextView() const { return *input_; }
  Button& styleChangeButton() const { return *styleChange_; }
  Button& faceButton() const { return *face_; }
  Button& moreButton() const { return *more_; }
  Button& recordButton() const { return *record_; }
  View& toolbarView() const { return *row_; }

  // Ends text editing, deselects the face and more buttons and takes the
  // panel away; voice mode stays.
  void endEditing();
  // The overlay is told the touch ended inside and is taken off the
  // screen; the delegate hears nothing.
  void cancelTouchRecord();

  // From the face panel.
  void selectedFacialView(const std::string& face, bool isDelete) override;
  void sendFace() override;

 private:
  void setupSubviews();
  void buttonAction(Button& button);
  void willShowBottomHeight(Points height);
  void willShowBottomView(const std::shared_ptr<View>& panel);
  void willShowKeyboard(const KeyboardInfo& info);
  void textChanged();
  void sendText();
  void beganEditing();
  void setFrameKeepingBottom(Points height);
  std::shared_ptr<DXMessageToolBarDelegate> delegate() const { return delegate_.lock(); }

  Application& app_;
  std::weak_ptr<DXMessageToolBarDelegate> delegate_;
  std::shared_ptr<View> row_;
  std::shared_ptr<ImageView> rowBackground_;
  std::shared_ptr<Button> styleChange_, face_, more_, record_;
  std::shared_ptr<TextView> input_;
  std::shared_ptr<View> moreView_;
  std::shared_ptr<DXFaceView> faceView_;
  std::shared_ptr<DXRecordView> recordView_;
  std::shared_ptr<View> activity_;
  Points maxTextHeight_ = largestTextHeight;
  Points previousTextHeight_ = 0;
  bool built_ = false;
  Observation keyboardFrames_;
};

}  // namespace qzv
