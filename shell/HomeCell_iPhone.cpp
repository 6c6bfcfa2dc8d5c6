/*
 * Puts the picture named by the cell's data into the template whenever that data changes.
 */
#include "shell/HomeCell_iPhone.h"

namespace qzv {

HomeCell_iPhone::HomeCell_iPhone(Application& app) : TemplateCell(app) { declareClass(declaredClass); }

void HomeCell_iPhone::dataDidChange() { query("#bgview").image(asText(data())); }

}  // namespace qzv
