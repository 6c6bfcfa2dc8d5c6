/*
 * Declares only the cell's class name and leaves the rest to TemplateCell.
 */
#include "social/UserPeopleSearchCell_iPhone.h"

namespace qzv {

UserPeopleSearchCell_iPhone::UserPeopleSearchCell_iPhone(Application& app) : TemplateCell(app) {
  declareClass(declaredClass);
}

}  // namespace qzv
