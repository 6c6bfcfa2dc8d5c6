#include "feed/FacialEmojiView.h"

#include "chat/Emoji.h"
#include "platform/ui/view/Button.h"

namespace qzv {

FacialEmojiView::FacialEmojiView(Application&, Rect frame) : faces_(Emoji::allEmoji()) {
  declareClass(declaredClass);
  setFrame(frame);
}

void FacialEmojiView::loadFacialView(int, Size) {
  for (const auto& child : std::vector<std::shared_ptr<View>>(subviews())) child->removeFromSuperview();
  const Points w = frame().width / columns, h = frame().height / rows;
  auto add = [this](Rect frame, int tag) {
    auto button = View::make<Button>();
    button->setFrame(frame);
    button->setBackgroundColor(std::nullopt);
    button->setTag(tag);
    button->addAction(ControlEvent::touchUpInside, [this, raw = button.get()] { tapped(*raw); });
    addSubview(button);
    return button;
  };
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      const int i = r * columns + c;
      if (i >= static_cast<int>(faces_.size()) || (r == rows - 1 && c == columns - 1)) continue;
      auto face = add(Rect{c * w, r * h, w, h}, i);
      face->setTitle(faces_[i]);
      face->mutableStyle().font = Font{"AppleColorEmoji", 29, false};
      face->mutableStyle().textAlignment = TextAlignment::center;
    }
  auto erase = add(Rect{(columns - 1) * w, (rows - 1) * h, w, h}, deleteTag);
  erase->setImage(ImageRef::bundle("faceDelete"));
  erase->mutableStyle().contentMode = ContentMode::center;
}

void FacialEmojiView::tapped(const Button& button) {
  auto delegate = delegate_.lock();
  if (!delegate) return;
  if (button.tag() == deleteTag) {
    delegate->deleteSelected();
    return;
  }
  if (button.tag() >= 0 && button.tag() < static_cast<int>(faces_.size())) delegate->selectedFacialView(faces_[button.tag()]);
}

}  // namespace qzv
