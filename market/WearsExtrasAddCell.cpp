#include "market/WearsExtrasAddCell.h"

namespace qzv {

WearsExtrasAddCell::WearsExtrasAddCell(Application& app) : TemplateCell(app) {
  declareClass("WearsExtrasAddCell");
  handle("addExtras", [this](ViewSignal&) { raise(std::string(ADDEXTRAS)); });
}

}  // namespace qzv
