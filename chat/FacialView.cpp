/*
 * Fills the face grid with the emoji list and hands its three kinds of tap to the delegate.
 */
#include "chat/FacialView.h"

#include "chat/Emoji.h"
#include "platform/core/Application.h"
#include "platform/ui/strings/LocalizedStrings.h"

namespace qzv {

FacialView::FacialView(Application& app, Rect frame)
    : FaceGrid(frame, Emoji::allEmoji(), app.shared<LocalizedStrings>().text("发送")) {}

void FacialView::loadFacialView(int, Size) { layOut(); }

void FacialView::faceTapped(const std::string& face) {
  // The locked pointer keeps the delegate alive until the call returns; an expired one makes the
  // tap do nothing.
  if (auto listener = delegate_.lock()) listener->selectedFacialView(face);
}

void FacialView::deleteTapped() {
  if (auto listener = delegate_.lock()) listener->deleteSelected();
}

void FacialView::sendTapped() {
  if (auto listener = delegate_.lock()) listener->sendFace();
}

}  // namespace qzv
