// The comment input bar: a 45-point row at the foot of a host view with a
// growing text view (up to 5 lines), a button that switches between the
// keyboard and a 216-point emoji panel (one FacialEmojiView page), and the
// send button "评论". The bar view itself is only a holder placed outside
// the visible area; what the member sees is built in the host, which
// owns it. Three positions: at rest (the row at the host's foot), keyboard
// up (the row on the keyboard) and panel up (the row on the panel). The
// face button moves from rest or the keyboard to the panel and from the
// panel to the keyboard, and sends nothing; "评论" and the return key hand
// the text to the delegate, clear it and go back to rest. Deletes in the
// panel take a whole face or character from the end.
//
// Made with FaceToolBar::make and added to its host by the creator; holds
// the host and the delegate without owning them (FaceBar). Main-loop thread only.
#pragma once

#include "common/FaceBar.h"
#include "feed/FaceToolBarDelegate.h"
#include "feed/FacialEmojiViewDelegate.h"

#include <memory>
#include <string>

namespace qzv {

class Application;
class Button;
class FacialEmojiView;
class GrowingTextView;
class PageIndicator;
class ScrollView;
struct KeyboardInfo;

class FaceToolBar : public FaceBar, public FacialEmojiViewDelegate {
 public:
  static constexpr std::string_view declaredClass = "FaceToolBar";
  static constexpr Points rowHeight = 45;
  static constexpr Points panelHeight = 216;
  static constexpr double slideSeconds = 0.25;

  // Builds the bar in `host` (whose frame becomes the screen's bounds);
  // the holder gets `frame`.
  static std::shared_ptr<FaceToolBar> make(Application& app, Rect frame, const std::shared_ptr<View>& host);
  FaceToolBar(Application& app, Rect frame);

  void setDelegate(std::weak_ptr<FaceToolBarDelegate> delegate) { delegate_ = std::move(delegate); }

  // Raises the keyboard and shows `placeholder` in the empty text view.
  void selectedTextView(const std::string& placeholder);
  // Hands the text to the delegate, clears it and goes back to rest.
  void sendAction();
  // The face button: between the keyboard and the emoji panel.
  void disFaceKeyboard();
  // Lowers the keyboard and the emoji panel.
  void dismissKeyBoard();

  // --- what the member sees
  View& toolBar() const { return *toolBar_; }
  GrowingTextView& textView() const { return *textView_; }
  Button& faceButton() const { return *faceButton_; }
  Button& sendButton() const { return *sendButton_; }
  ScrollView& scrollView() const { return *scrollView_; }
  PageIndicator& pageControl() const { return *pageControl_; }
  FacialEmojiView& facialView() const { return *facialView_; }
  // "hidden" at creation and after the face button brought the keyboard
  // back, "show" once it raised the panel.
  const std::string& type() const { return type_; }
  bool keyboardIsShow() const { return keyboardIsShow_; }

  void selectedFacialView(const std::string& face) override;
  void deleteSelected() override;

 protected:
  std::string inputText() const override;
  void setInputText(const std::string& text) override;
  const FaceGrid* faceGrid() const override;

 private:
  void build(const std::shared_ptr<View>& host);
  void keyboardWillShow(const KeyboardInfo& info);
  void keyboardWillHide();
  void heightWillChange(Points height);
  void slide(const std::shared_ptr<View>& view, Rect to, double seconds = slideSeconds);
  void setFaceImage(const char* name);

  std::weak_ptr<View> host_;
  std::weak_ptr<FaceToolBarDelegate> delegate_;
  Points hostWidth_ = 0;
  Points hostHeight_ = 0;
  std::shared_ptr<View> toolBar_;
  std::shared_ptr<GrowingTextView> textView_;
  std::shared_ptr<Button> faceButton_;
  std::shared_ptr<Button> sendButton_;
  std::shared_ptr<ScrollView> scrollView_;
  std::shared_ptr<PageIndicator> pageControl_;
  std::shared_ptr<FacialEmojiView> facialView_;
  std::string type_ = "hidden";
  bool keyboardIsShow_ = false;
};

}  // namespace qzv
