/*
 * Edits the input by reading the whole text, changing its end and writing it back, so textEdited()
 * already sees the new text when it runs.
 */
#include "common/FaceBar.h"

#include "common/FaceGrid.h"
#include "common/FaceText.h"
#include "platform/core/Application.h"
#include "platform/ui/keyboard/KeyboardInfo.h"
#include "platform/ui/keyboard/KeyboardMonitor.h"

namespace qzv {

void FaceBar::observeKeyboard(const char* name, std::function<void(const KeyboardInfo&)> handler) {
  app_.shared<KeyboardMonitor>();
  keyboard_.push_back(app_.notifications().observe(name, [handler = std::move(handler)](const Notification& notification) {
    if (auto info = KeyboardInfo::of(notification)) handler(*info);
  }));
}

void FaceBar::addFace(const std::string& face) {
  setInputText(inputText() + face);
  textEdited();
}

void FaceBar::deleteFace() {
  static const std::vector<std::string> none;
  const FaceGrid* grid = faceGrid();
  // Without a grid the face list is empty; deleteLast() then still takes a whole surrogate pair.
  setInputText(FaceText::deleteLast(inputText(), grid ? grid->faces() : none));
  textEdited();
}

}  // namespace qzv
