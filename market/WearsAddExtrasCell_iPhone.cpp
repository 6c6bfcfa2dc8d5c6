/*
 * Copies an option's two texts into its row and passes a tap on the delete element up as a signal.
 */
#include "market/WearsAddExtrasCell_iPhone.h"

namespace qzv {

WearsAddExtrasCell_iPhone::WearsAddExtrasCell_iPhone(Application& app) : TemplateCell(app) {
  declareClass(declaredClass);
  handle("del", [this](ViewSignal&) { raise(std::string(DELEXTRAS)); });
}

void WearsAddExtrasCell_iPhone::dataDidChange() {
  query("#name").text(textAt(data(), "name"));
  query("#price").text(textAt(data(), "price"));
}

}  // namespace qzv
