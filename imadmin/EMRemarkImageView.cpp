/*
 * Places the picture and its caption once, at construction, and afterwards only passes new images
 * and texts on to those two views.
 */
#include "imadmin/EMRemarkImageView.h"

#include "platform/ui/view/ImageView.h"
#include "platform/ui/view/Label.h"

namespace qzv {

EMRemarkImageView::EMRemarkImageView(Rect frame)
    : imageView_(View::make<ImageView>()), remarkLabel_(View::make<Label>()) {
  declareClass(declaredClass);
  setFrame(frame);
  const Points m = frame.height / 6;
  // A 60 by 60 frame gives m = 10 and a picture at (5, 10, 50, 50): centred across, touching the
  // bottom edge.
  imageView_->setFrame({m / 2, m, frame.width - m, frame.height - m});
  imageView_->mutableStyle().clipsToBounds = true;
  imageView_->mutableStyle().cornerRadius = 5;
  const Points w = imageView_->frame().width, h = imageView_->frame().height;
  // The strip is a subview of the picture, so its place is in the picture's coordinates and the
  // picture's rounded corners clip it too.
  remarkLabel_->setFrame({0, h - h / 3, w, h / 3});
  remarkLabel_->mutableStyle().numberOfLines = 0;
  remarkLabel_->mutableStyle().textAlignment = TextAlignment::center;
  remarkLabel_->mutableStyle().font = Font{"", 10, false};
  remarkLabel_->mutableStyle().textColor = Color::white(1);
  remarkLabel_->mutableStyle().clipsToBounds = true;
  remarkLabel_->setBackgroundColor(Color::white(0.3, 0.5));
  imageView_->addSubview(remarkLabel_);
  addSubview(imageView_);
}

void EMRemarkImageView::setRemark(std::string remark) {
  remark_ = std::move(remark);
  remarkLabel_->setText(remark_);
}

const ImageRef& EMRemarkImageView::tileImage() const { return imageView_->image(); }

void EMRemarkImageView::setTileImage(ImageRef image) { imageView_->setImage(std::move(image)); }

}  // namespace qzv
