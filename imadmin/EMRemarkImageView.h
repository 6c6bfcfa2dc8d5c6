// A picture tile with a caption strip over its lower third: with m = H / 6
// the picture lies at (m / 2, m, W − m, H − m) with rounded corners, the
// caption in white 10-point text on a translucent white strip. The owner
// numbers the tile (index) and may mark it editing.
//
// Owned by its superview. Main-loop thread only.
#pragma once

#include "platform/ui/view/View.h"

#include <memory>
#include <string>

namespace qzv {

class ImageView;
class Label;

class EMRemarkImageView : public View {
 public:
  static constexpr std::string_view declaredClass = "EMRemarkImageView";
  explicit EMRemarkImageView(Rect frame);

  const std::string& remark() const { return remark_; }
  void setRemark(std::string remark);
  const ImageRef& tileImage() const;
  void setTileImage(ImageRef image);
  int index() const { return index_; }
  void setIndex(int index) { index_ = index; }
  bool isEditing() const { return editing_; }
  void setEditing(bool editing) { editing_ = editing; }

  Label& remarkLabel() const { return *remarkLabel_; }
  ImageView& imageView() const { return *imageView_; }

 private:
  std::shared_ptr<ImageView> imageView_;
  std::shared_ptr<Label> remarkLabel_;
  std::string remark_;
  int index_ = 0;
  bool editing_ = false;
};

}  // namespace qzv
