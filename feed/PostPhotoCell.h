// The base of the picture cells of the post rows: a tappable cell whose
// "#photoButton" picture loads the address under one key of the picture
// ("dy_img_thum" for a single picture, "thum_big" for a grid) through the
// image cache, its template's placeholder showing until it has arrived.
// Its data is {"isOne", "img": the picture}. A tap raises `tapSignal`.
//
// Owned by its picture list. Main-loop thread only.
#pragma once

#include "platform/ui/cell/TemplateCell.h"

#include <string>

namespace qzv {

class PostPhotoCell : public TemplateCell {
 public:
  // "1" for the single picture of a post, "0" for one of a grid.
  const std::string& isOne() const { return isOne_; }

 protected:
  PostPhotoCell(Application& app, std::string_view className, std::string addressKey, std::string tapSignal);

  void dataDidChange() override;
  void tapped(Point location) override;

 private:
  std::string addressKey_;
  std::string tapSignal_;
  std::string isOne_;
};

}  // namespace qzv
