// One first-run introduction page: a picture of the application's resources
// filling the cell (element "#bgview"). Its data is the picture's name.
//
// Made by the first-run pages' list. Main-loop thread only.
#pragma once

#include "platform/ui/cell/TemplateCell.h"

namespace qzv {

class HomeCell_iPhone : public TemplateCell {
 public:
  static constexpr std::string_view declaredClass = "HomeCell_iPhone";
  explicit HomeCell_iPhone(Application& app);

 protected:
  void dataDidChange() override;
};

}  // namespace qzv
