/*
 * Copies a person's name and phone from its data into the template and makes itself tappable.
 */
#include "platform/ui/services/PersonPickerCell.h"

namespace qzv {

PersonPickerCell::PersonPickerCell(Application& app) : TemplateCell(app) {
  declareClass(declaredClass);
  setTappable(true);
}

void PersonPickerCell::dataDidChange() {
  query("#name").text(textAt(data(), "name"));
  query("#phone").text(textAt(data(), "phone"));
}

}  // namespace qzv
