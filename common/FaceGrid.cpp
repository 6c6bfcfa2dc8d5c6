/*
 * Builds the page's buttons and routes their taps by tag. layOut() gives each face button its
 * index in faces_ as tag, and tapped() turns that tag back into the face or recognises the delete
 * button. The send button bypasses tags and calls its hook directly. The constructor sets only the
 * frame, so no buttons exist until layOut() runs.
 */
#include "common/FaceGrid.h"

#include "platform/ui/view/Button.h"

#include <algorithm>

namespace qzv {

FaceGrid::FaceGrid(Rect frame, std::vector<std::string> faces, std::string sendTitle)
    : faces_(std::move(faces)), sendTitle_(std::move(sendTitle)) {
  setFrame(frame);
}

bool FaceGrid::isFace(std::string_view text) const {
  return std::find(faces_.begin(), faces_.end(), text) != faces_.end();
}

std::shared_ptr<Button> FaceGrid::addButton(Rect frame, int tag, std::string id) {
  auto button = View::make<Button>();
  button->setFrame(frame);
  button->setBackgroundColor(std::nullopt);
  button->setTag(tag);
  button->setId(std::move(id));
  // The button is captured as a plain pointer; a shared one would make the button keep itself
  // alive through its own action.
  button->addAction(ControlEvent::touchUpInside, [this, raw = button.get()] { tapped(*raw); });
  addSubview(button);
  return button;
}

void FaceGrid::layOut() {
  // Walks a copy, because removing a child changes the grid's own list during the loop.
  for (const auto& child : std::vector<std::shared_ptr<View>>(subviews())) child->removeFromSuperview();
  const Points w = frame().width / columns, h = frame().height / rows;
  auto erase = addButton(Rect{(columns - 1) * w, (rows - 1) * h, w, h}, deleteTag, "faceDelete");
  erase->setImage(ImageRef::bundle("faceDelete"));
  erase->mutableStyle().contentMode = ContentMode::center;

  // The send button lies over the two cells left of the delete's.
  int reserved = 1;
  if (!sendTitle_.empty()) {
    reserved = 3;
    auto send = View::make<Button>();
    // With w = h = 40 it spans x from 230 to 280: it begins 10 inside column 5 and ends where the
    // delete button starts.
    send->setFrame(Rect{(columns - 2) * w - 10, (rows - 1) * h + 5, w + 10, h - 10});
    send->setTitle(sendTitle_);
    send->setId("faceSend");
    send->setTitleColor(Color::white(1));
    send->mutableStyle().font = Font{"", 14, false};
    send->mutableStyle().textAlignment = TextAlignment::center;
    send->setBackgroundColor(Color::rgb(10, 82, 104));
    send->addAction(ControlEvent::touchUpInside, [this] { sendTapped(); });
    addSubview(send);
  }

  // 39 faces fit without a send button and 37 with one; further faces stay in faces_ but get no
  // button.
  const int shown = std::min(static_cast<int>(faces_.size()), columns * rows - reserved);
  for (int i = 0; i < shown; ++i) {
    auto face = addButton(Rect{(i % columns) * w, (i / columns) * h, w, h}, i, "face" + std::to_string(i));
    face->setTitle(faces_[i]);
    face->mutableStyle().font = Font{"AppleColorEmoji", 29, false};
    face->mutableStyle().textAlignment = TextAlignment::center;
  }
}

void FaceGrid::tapped(const Button& button) {
  if (button.tag() == deleteTag)
    deleteTapped();
  else if (button.tag() >= 0 && button.tag() < static_cast<int>(faces_.size()))
    faceTapped(faces_[button.tag()]);
}

}  // namespace qzv
