// One trade notice: "#userSign" its text, "#userImg" the thumbnail of its
// order's product (none without a picture), "#nick" the product's name and
// "#date" the notice's "msg_date" ("yyyy-MM-dd HH:mm:ss") as "MM-dd" (no
// date when it does not read). White and tappable: a tap raises "TAPPED".
// Data that is no object leaves the row untouched.
//
// Owned by its swipe row. Main-loop thread only.
#pragma once

#include "platform/ui/cell/TemplateCell.h"

#include <string>

namespace qzv {

class PayCell_iphone : public TemplateCell {
 public:
  static constexpr std::string_view declaredClass = "PayCell_iphone";
  explicit PayCell_iphone(Application& app);

  // "MM-dd" of a "yyyy-MM-dd HH:mm:ss" date in the device's zone; "" when it does not read.
  static std::string shortDate(const std::string& sent);

 protected:
  void dataDidChange() override;
};

}  // namespace qzv
