// The more panel under the chat input bar: four 60-point buttons ten
// points below its top (ids "takePicButton", "photoButton", "videoButton",
// "locationButton") for a photo, the library, a video and a place, each
// told to the delegate, which the panel holds without owning. It makes
// itself 150 points high whatever it was made with, and keeps a gift strip
// built but hidden at every layout. The type (the group flag) changes
// nothing.
//
// Owned by the input bar. Main-loop thread only.
#pragma once

#include "chat/DXChatBarMoreViewDelegate.h"
#include "platform/ui/view/View.h"

#include <memory>

namespace qzv {

class Button;
class PageIndicator;
class ScrollView;

class DXChatBarMoreView : public View {
 public:
  static constexpr Points panelHeight = 150;

  DXChatBarMoreView(Rect frame, int type);

  void setDelegate(std::weak_ptr<DXChatBarMoreViewDelegate> delegate) { delegate_ = std::move(delegate); }

  Button& takePicButton() const { return *takePic_; }
  Button& photoButton() const { return *photo_; }
  Button& videoButton() const { return *video_; }
  Button& locationButton() const { return *location_; }
  ScrollView& giftStrip() const { return *scroll_; }
  PageIndicator& giftPages() const { return *pages_; }
  View& giftBar() const { return *bottom_; }

  void takePicAction();
  void photoAction();
  void takeVideoAction();
  void locationAction();
  void takeAudioCallAction();
  void giftAction();

  void layoutSubviews() override;

 private:
  void setupSubviewsForType(int type);
  // Tells the delegate, when there is one, `operation` with this panel.
  void tell(void (DXChatBarMoreViewDelegate::*operation)(DXChatBarMoreView&));
  std::shared_ptr<Button> addButton(Points x, const char* picture, const char* id, void (DXChatBarMoreView::*action)());

  std::weak_ptr<DXChatBarMoreViewDelegate> delegate_;
  std::shared_ptr<Button> takePic_, photo_, video_, location_;
  std::shared_ptr<ScrollView> scroll_;
  std::shared_ptr<PageIndicator> pages_;
  std::shared_ptr<View> bottom_;
};

}  // namespace qzv
