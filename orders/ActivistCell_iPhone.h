// A claim's header: the list row of "我的维权", also the header row of the
// claim detail. Its data is the RightsClaimRecord; an absent or null record
// shows nothing. Its taps rise as DETAIL, USERDETAIL, CUSTOMER and
// ORDERDETAIL with the record.
//
// Owned by its list. Main-loop thread only.
#pragma once

#include "platform/ui/cell/TemplateCell.h"

#include <string_view>

namespace qzv {

class ActivistCell_iPhone : public TemplateCell {
 public:
  static constexpr std::string_view declaredClass = "ActivistCell_iPhone";
  static constexpr std::string_view DETAIL = "DETAIL";
  static constexpr std::string_view USERDETAIL = "USERDETAIL";
  static constexpr std::string_view CUSTOMER = "CUSTOMER";
  static constexpr std::string_view ORDERDETAIL = "ORDERDETAIL";

  explicit ActivistCell_iPhone(Application& app);

  // Fills the header elements of `cell` from `claim`.
  static void fill(TemplateCell& cell, const Json& claim);

 protected:
  ActivistCell_iPhone(Application& app, std::string_view className);
  void dataDidChange() override;
};

}  // namespace qzv
