// One thumbnail of a claim statement's photo grid. Its data is {"img": one
// photo entry of the statement}; "#photoButton" shows the entry's
// "img_thum" through the image cache, fitted, its placeholder showing
// until it arrives. A touch raises TAPPED with the cell's data.
//
// Owned by the statement row's grid. Main-loop thread only.
#pragma once

#include "platform/ui/cell/TemplateCell.h"

namespace qzv {

class ActivistDetailPhotoCell_iPhone : public TemplateCell {
 public:
  static constexpr std::string_view declaredClass = "ActivistDetailPhotoCell_iPhone";
  static constexpr Points height = 70;

  explicit ActivistDetailPhotoCell_iPhone(Application& app);

 protected:
  void dataDidChange() override;
};

}  // namespace qzv
