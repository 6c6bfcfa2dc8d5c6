/*
 * Configures SwipeEditCell with the names for this row and declares the class.
 */
#include "chat/GroupEditCell_iPhone.h"

namespace qzv {

GroupEditCell_iPhone::GroupEditCell_iPhone(Application& app) : SwipeEditCell(app, {"groupCell", "delGroup", "DELGROUP"}) {
  declareClass(declaredClass);
}

}  // namespace qzv
