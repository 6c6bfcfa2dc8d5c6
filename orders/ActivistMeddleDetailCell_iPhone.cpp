/*
 * Adds an add-material button to the claim header, reusing the inherited fill() and tap handlers.
 */
#include "orders/ActivistMeddleDetailCell_iPhone.h"

#include "orders/RightsClaimRecord.h"
#include "platform/ui/signal/ViewSignal.h"

namespace qzv {

ActivistMeddleDetailCell_iPhone::ActivistMeddleDetailCell_iPhone(Application& app)
    : ActivistCell_iPhone(app, declaredClass) {
  handle("addRights", [this](ViewSignal&) {
    if (data().is_object()) raise(std::string(ADDRIGHTS), data());
  });
}

void ActivistMeddleDetailCell_iPhone::dataDidChange() {
  if (!data().is_object()) return;
  fill(*this, data());
  // Set in both directions, so an open claim shown after a closed one brings the button back.
  query("#addRights").hidden(RightsClaimRecord(data()).status() == RightsClaimStatus::closed);
}

}  // namespace qzv
