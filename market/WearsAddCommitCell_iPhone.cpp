/*
 * Keeps two buttons as one choice through select() and reports it upward for taps and for bound
 * data alike, so the owner's value follows what the row shows.
 */
#include "market/WearsAddCommitCell_iPhone.h"

#include "platform/ui/view/Control.h"

namespace qzv {

WearsAddCommitCell_iPhone::WearsAddCommitCell_iPhone(Application& app) : TemplateCell(app) {
  declareClass(declaredClass);
  handle("up", [this](ViewSignal&) {
    select(true);
    raise(std::string(UP));
  });
  handle("down", [this](ViewSignal&) {
    select(false);
    raise(std::string(DOWN));
  });
  handle("commit", [this](ViewSignal&) { raise(std::string(COMMIT)); });
}

void WearsAddCommitCell_iPhone::select(bool up) {
  up_ = up;
  if (auto* button = query("#up").as<Control>()) button->setSelected(up);
  if (auto* button = query("#down").as<Control>()) button->setSelected(!up);
}

void WearsAddCommitCell_iPhone::dataDidChange() {
  const Json* onsale = member(data(), "onsale");
  if (!onsale) return;
  // Anything that does not read as 1 selects "down"; the editor passes its choice as text.
  const bool up = asInt(*onsale).value_or(0) == 1;
  select(up);
  raise(std::string(up ? UP : DOWN));
}

}  // namespace qzv
