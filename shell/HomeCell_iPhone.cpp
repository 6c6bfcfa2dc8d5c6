#include "shell/HomeCell_iPhone.h"

namespace qzv {

HomeCell_iPhone::HomeCell_iPhone(Application& app) : TemplateCell(app) { declareClass("HomeCell_iPhone"); }

void HomeCell_iPhone::dataDidChange() { query("#bgview").image(asText(data())); }

}  // namespace qzv
