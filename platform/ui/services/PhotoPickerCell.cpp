/*
 * Shows a picture file, or a mark in its place for a movie, plus a check when selected. Data that
 * is not an object counts as an unselected picture.
 */
#include "platform/ui/services/PhotoPickerCell.h"

namespace qzv {

PhotoPickerCell::PhotoPickerCell(Application& app) : TemplateCell(app) {
  declareClass(declaredClass);
  setTappable(true);
}

void PhotoPickerCell::dataDidChange() {
  bool movie = data().is_object() && data().value("movie", false);
  bool selected = data().is_object() && data().value("selected", false);
  // show() undoes the hiding left by a movie this cell held earlier.
  if (movie) query("#photo").hide();
  else query("#photo").show().imageFile(textAt(data(), "file"));
  query("#movieMark").hidden(!movie);
  query("#check").hidden(!selected);
}

}  // namespace qzv
