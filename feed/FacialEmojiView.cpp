/*
 * Fills a face grid with the chat's emoji list and passes its taps on to a weakly held delegate.
 */
#include "feed/FacialEmojiView.h"

#include "chat/Emoji.h"

namespace qzv {

FacialEmojiView::FacialEmojiView(Application&, Rect frame) : FaceGrid(frame, Emoji::allEmoji()) {
  declareClass(declaredClass);
}

// Call it again after changing the frame, as the layout follows the current one.
void FacialEmojiView::loadFacialView(int, Size) { layOut(); }

void FacialEmojiView::faceTapped(const std::string& face) {
  if (auto delegate = delegate_.lock()) delegate->selectedFacialView(face);
}

void FacialEmojiView::deleteTapped() {
  if (auto delegate = delegate_.lock()) delegate->deleteSelected();
}

}  // namespace qzv
