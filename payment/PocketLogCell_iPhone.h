// A row (60 points) of the top-up and withdrawal records: the status, the
// serial number (with the pay way on a top-up), the amount signed "+" for a
// top-up and "-" for a withdrawal, and the date, as the server sends them.
// A row is a top-up when its record has "pay_way".
//
// Owned by its list. Main-loop thread only.
#pragma once

#include "platform/ui/cell/TemplateCell.h"

namespace qzv {

class PocketLogCell_iPhone : public TemplateCell {
 public:
  static constexpr std::string_view declaredClass = "PocketLogCell_iPhone";
  static constexpr double rowHeight = 60;

  explicit PocketLogCell_iPhone(Application& app);

 protected:
  void dataDidChange() override;
};

}  // namespace qzv
