#include "platform/ui/view/TextView.h"

namespace qzv {

TextView::TextView() {
  declareClass("TextView");
  mutableStyle().numberOfLines = 0;
  mutableStyle().lineBreak = LineBreak::byWord;
}

void TextView::insertReturn() { insertText("\n"); }

}  // namespace qzv
