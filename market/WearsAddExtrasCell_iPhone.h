// One row of the add-on options board: data an option entry {"name",
// "price"}, shown in "#name" and "#price" as given (no currency sign); its
// "del" element raises "DELEXTRAS" (the row is the source, its data the
// option).
//
// Owned by the options board's list. Main-loop thread only.
#pragma once

#include "platform/ui/cell/TemplateCell.h"

#include <string_view>

namespace qzv {

class WearsAddExtrasCell_iPhone : public TemplateCell {
 public:
  static constexpr std::string_view declaredClass = "WearsAddExtrasCell_iPhone";
  static constexpr std::string_view DELEXTRAS = "DELEXTRAS";

  explicit WearsAddExtrasCell_iPhone(Application& app);

 protected:
  void dataDidChange() override;
};

}  // namespace qzv
