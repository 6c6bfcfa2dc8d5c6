// The product editor's add-option row: "addExtras" raises "ADDEXTRAS".
//
// Owned by the editor's list. Main-loop thread only.
#pragma once

#include "platform/ui/cell/TemplateCell.h"

#include <string_view>

namespace qzv {

class WearsExtrasAddCell : public TemplateCell {
 public:
  static constexpr std::string_view declaredClass = "WearsExtrasAddCell";
  static constexpr std::string_view ADDEXTRAS = "ADDEXTRAS";

  explicit WearsExtrasAddCell(Application& app);
};

}  // namespace qzv
