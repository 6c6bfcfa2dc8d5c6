/*
 * Does its whole work at construction, restyling the text field the base search bar supplies
 * instead of adding one.
 */
#include "imadmin/EMSearchBar.h"

#include "platform/ui/view/TextField.h"

namespace qzv {

EMSearchBar::EMSearchBar() {
  declareClass(declaredClass);
  TextField& text = field();
  text.mutableStyle().borderWidth = 0;
  text.mutableStyle().backgroundImage = {};
  text.mutableStyle().cornerRadius = 6;
  text.mutableStyle().clipsToBounds = true;
  text.setBackgroundColor(Color::white(1));
}

}  // namespace qzv
