// One thumbnail of the composer's photo list (data: {"acticeImage": the
// thumbnail file, "width", "height" in pixels}): "#photoButton" shows the
// picture drawn a third of the screen (less 10) wide, its height kept in
// proportion by whole-number percentages; a picture narrower than a
// hundredth of that width is drawn as a square. The delete control's
// "del" becomes DEL with the cell's data.
//
// Owned by the composer's list; also used by the rights-claim composers.
// Main-loop thread only.
#pragma once

#include "platform/ui/cell/TemplateCell.h"

namespace qzv {

class UserActivePhotoCell_iPhone : public TemplateCell {
 public:
  static constexpr std::string_view declaredClass = "UserActivePhotoCell_iPhone";
  explicit UserActivePhotoCell_iPhone(Application& app);

  // The drawn height of a picture of `width` × `height` pixels in a cell `cellWidth` wide.
  static long long thumbnailHeight(long long width, long long height, long long cellWidth);

 protected:
  void dataDidChange() override;
};

}  // namespace qzv
