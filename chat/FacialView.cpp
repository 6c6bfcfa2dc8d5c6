#include "chat/FacialView.h"

#include "chat/Emoji.h"
#include "platform/core/Application.h"
#include "platform/ui/strings/LocalizedStrings.h"
#include "platform/ui/view/Button.h"

namespace qzv {

FacialView::FacialView(Application& app, Rect frame) : app_(app), faces_(Emoji::allEmoji()) { setFrame(frame); }

void FacialView::loadFacialView(int, Size) {
  Points w = frame().width / columns, h = frame().height / rows;
  auto erase = View::make<Button>();
  erase->setFrame(Rect{7 * w, 4 * h, w, h});
  erase->setBackgroundColor(std::nullopt);
  erase->setImage(ImageRef::bundle("faceDelete"));
  erase->mutableStyle().contentMode = ContentMode::center;
  erase->setTag(deleteTag);
  erase->setId("faceDelete");
  erase->addAction(ControlEvent::touchUpInside, [this, button = erase.get()] { selected(*button); });
  addSubview(erase);

  auto send = View::make<Button>();
  send->setFrame(Rect{6 * w - 10, 4 * h + 5, w + 10, h - 10});
  send->setTitle(app_.shared<LocalizedStrings>().text("发送"));
  send->setId("faceSend");
  send->setTitleColor(Color::white(1));
  send->mutableStyle().font = Font{"", 14, false};
  send->mutableStyle().textAlignment = TextAlignment::center;
  send->setBackgroundColor(Color::rgb(10, 82, 104));
  send->addAction(ControlEvent::touchUpInside, [this] { sendAction(); });
  addSubview(send);

  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) {
      int i = r * columns + c;
      if (i >= static_cast<int>(faces_.size())) return;
      auto face = View::make<Button>();
      face->setFrame(Rect{c * w, r * h, w, h});
      face->setBackgroundColor(std::nullopt);
      face->setTitle(faces_[i]);
      face->mutableStyle().font = Font{"AppleColorEmoji", 29, false};
      face->mutableStyle().textAlignment = TextAlignment::center;
      face->setTag(i);
      face->setId("face" + std::to_string(i));
      face->addAction(ControlEvent::touchUpInside, [this, button = face.get()] { selected(*button); });
      addSubview(face);
    }
}

void FacialView::selected(const Button& button) {
  auto listener = delegate_.lock();
  if (!listener) return;
  if (button.tag() == deleteTag)
    listener->deleteSelected();
  else if (button.tag() >= 0 && button.tag() < static_cast<int>(faces_.size()))
    listener->selectedFacialView(faces_[button.tag()]);
}

void FacialView::sendAction() {
  if (auto listener = delegate_.lock()) listener->sendFace();
}

}  // namespace qzv
