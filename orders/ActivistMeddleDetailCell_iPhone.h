// The claim detail's header: the fields of the claim list's row, filled by
// the same code, and "#addRights" (rising as ADDRIGHTS with the claim)
// shown unless the claim is closed. Its data is the RightsClaimRecord; an
// absent or null record shows nothing.
//
// Owned by its list. Main-loop thread only.
#pragma once

#include "orders/ActivistCell_iPhone.h"

#include <string_view>

namespace qzv {

class ActivistMeddleDetailCell_iPhone : public ActivistCell_iPhone {
 public:
  static constexpr std::string_view declaredClass = "ActivistMeddleDetailCell_iPhone";
  static constexpr std::string_view ADDRIGHTS = "ADDRIGHTS";

  explicit ActivistMeddleDetailCell_iPhone(Application& app);

 protected:
  void dataDidChange() override;
};

}  // namespace qzv
