/*
 * Builds the panel's buttons and passes each tap on to the delegate. A button calls its action
 * method, which hands the matching delegate operation to tell(), and that calls it if the delegate
 * still exists. The constructor creates all the views, including the gift strip that
 * layoutSubviews keeps hidden, so a new button needs a frame, an action and a delegate operation.
 */
#include "chat/DXChatBarMoreView.h"

#include "platform/ui/view/Button.h"
#include "platform/ui/view/ImageView.h"
#include "platform/ui/view/PageIndicator.h"
#include "platform/ui/view/ScrollView.h"

#include <cmath>
#include <string>

namespace qzv {

DXChatBarMoreView::DXChatBarMoreView(Rect frame, int type) {
  // The frame has to be set first, because setupSubviewsForType takes its width from it.
  setFrame(frame);
  auto background = View::make<ImageView>();
  background->setFrame(Rect{0, 0, frame.width, 160});
  background->setImage(ImageRef::bundle("messagetoolbarbg1.png"));
  addSubview(background);
  setupSubviewsForType(type);
}

std::shared_ptr<Button> DXChatBarMoreView::addButton(Points x, const char* picture, const char* id,
                                                     void (DXChatBarMoreView::*action)()) {
  auto button = View::make<Button>();
  button->setFrame(Rect{x, 10, 60, 60});
  button->setImage(ImageRef::bundle(picture), ControlState::normal);
  button->setImage(ImageRef::bundle(picture), ControlState::highlighted);
  button->setId(id);
  // The action is a pointer to a member function, called on this panel at each tap. The button
  // holds the panel by raw pointer, so it must not be tapped after the panel is gone.
  button->addAction(ControlEvent::touchUpInside, [this, action] { (this->*action)(); });
  addSubview(button);
  return button;
}

void DXChatBarMoreView::setupSubviewsForType(int) {
  setBackgroundColor(Color::white(1));
  const Points w = frame().width;
  // Integral positions: 10, 90, 171, 250 at a width of 320.
  const Points a = (w - 240) / 5;
  // At a width of 414, `a` is 34.8 and the four buttons land at 28, 127, 246 and 325; rounding
  // down keeps them on whole points. The last one ends at 385, inside the panel.
  takePic_ = addButton(std::floor(a - 6), "takephoto1.png", "takePicButton", &DXChatBarMoreView::takePicAction);
  photo_ = addButton(std::floor(2 * a + 58), "photo.png", "photoButton", &DXChatBarMoreView::photoAction);
  video_ = addButton(std::floor(4 * a + 107), "video1.png", "videoButton", &DXChatBarMoreView::takeVideoAction);
  location_ = addButton(std::floor(4 * a + 186), "location.png", "locationButton", &DXChatBarMoreView::locationAction);
  // Replaces the height the caller gave; position and width stay.
  setFrame(Rect{frame().x, frame().y, w, panelHeight});

  scroll_ = View::make<ScrollView>();
  scroll_->setFrame(Rect{0, 0, w, 120});
  scroll_->mutableStyle().backgroundImage = ImageRef::bundle("facesBack");
  scroll_->mutableStyle().backgroundFill = BackgroundFill::tile;
  scroll_->setContentSize(Size{w, 150});
  scroll_->setPagingEnabled(true);
  auto page = View::make<View>();
  page->setFrame(Rect{0, 10, w / 4, 120});
  for (int k = 0; k < 4; ++k) {
    auto gift = View::make<Button>();
    // At a width of 320 the gifts sit at 5, 85, 165 and 245, each 70 wide. Their pictures run from
    // gift2.png to gift5.png.
    gift->setFrame(Rect{5 + k * w / 4, 0, w / 4 - 10, 105});
    gift->setImage(ImageRef::bundle("gift" + std::to_string(k + 2) + ".png"), ControlState::normal);
    page->addSubview(gift);
  }
  scroll_->addSubview(page);
  addSubview(scroll_);
  pages_ = View::make<PageIndicator>();
  pages_->setFrame(Rect{98, 100, 150, 30});
  pages_->setNumberOfPages(1);
  pages_->setCurrentPage(0);
  pages_->setDotColor(Color::rgb(195, 179, 163));
  pages_->setCurrentDotColor(Color::rgb(132, 104, 77));
  addSubview(pages_);
  bottom_ = View::make<View>();
  bottom_->setFrame(Rect{0, 120, w, 30});
  bottom_->mutableStyle().backgroundImage = ImageRef::bundle("bottomgift.png");
  addSubview(bottom_);
  // Has to come after the strip, the page dots and the bottom bar exist, since layoutSubviews uses
  // all three without checking.
  layoutSubviews();
}

void DXChatBarMoreView::layoutSubviews() {
  View::layoutSubviews();
  // Hidden again at every layout, so showing the strip from outside lasts only until the next one.
  scroll_->setHidden(true);
  pages_->setHidden(true);
  bottom_->setHidden(true);
}

void DXChatBarMoreView::tell(void (DXChatBarMoreViewDelegate::*operation)(DXChatBarMoreView&)) {
  // Locking keeps the delegate alive for the length of the call; if it has gone, the tap does
  // nothing.
  if (auto listener = delegate_.lock()) ((*listener).*operation)(*this);
}

void DXChatBarMoreView::takePicAction() { tell(&DXChatBarMoreViewDelegate::moreViewTakePicAction); }
void DXChatBarMoreView::photoAction() { tell(&DXChatBarMoreViewDelegate::moreViewPhotoAction); }
void DXChatBarMoreView::takeVideoAction() { tell(&DXChatBarMoreViewDelegate::moreViewVideoAction); }
void DXChatBarMoreView::locationAction() { tell(&DXChatBarMoreViewDelegate::moreViewLocationAction); }
void DXChatBarMoreView::takeAudioCallAction() { tell(&DXChatBarMoreViewDelegate::moreViewAudioCallAction); }
void DXChatBarMoreView::giftAction() { tell(&DXChatBarMoreViewDelegate::moreGiftAction); }

}  // namespace qzv
