// One file of the photo picker's grid: the picture itself (a movie shows
// "视频" instead) and a check mark while chosen. Its data: {"file": path,
// "movie": bool, "selected": bool, "index": position in the page}.
//
// Made by the picker's list; main-loop thread only.
#pragma once

#include "platform/ui/cell/TemplateCell.h"

namespace qzv {

class PhotoPickerCell : public TemplateCell {
 public:
  static constexpr std::string_view declaredClass = "PhotoPickerCell";
  explicit PhotoPickerCell(Application& app);

 protected:
  void dataDidChange() override;
};

}  // namespace qzv
