/*
 * Fills a blacklist row from its record and passes taps on the member's details to the board.
 */
#include "social/BlackCell_iPhone.h"

#include "platform/ui/signal/ViewSignal.h"
#include "social/MemberRowLook.h"

namespace qzv {

BlackCell_iPhone::BlackCell_iPhone(Application& app) : TemplateCell(app) {
  declareClass(declaredClass);
  setTappable(true);
  // BlackBoard_iPhone listens for the upper-case name, so the template's signal is raised again
  // under it.
  handle("userDetail", [this](ViewSignal&) { raise("USERDETAIL"); });
}

void BlackCell_iPhone::dataDidChange() {
  const Json* user = data().is_object() ? member(data(), "backlist_user") : nullptr;
  if (!user || !user->is_object()) return;
  MemberRowLook::fill(*this, *user, {"#userImg", "#nick", "#birth", "#sexBg", "#sexImg", "#userSign"},
                      MemberRowLook::NoPhoto::nothing);
}

}  // namespace qzv
