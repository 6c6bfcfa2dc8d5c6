/*
 * Passes the template's "addExtras" signal on as the row's own ADDEXTRAS signal.
 */
#include "market/WearsExtrasAddCell.h"

namespace qzv {

WearsExtrasAddCell::WearsExtrasAddCell(Application& app) : TemplateCell(app) {
  declareClass(declaredClass);
  handle("addExtras", [this](ViewSignal&) { raise(std::string(ADDEXTRAS)); });
}

}  // namespace qzv
