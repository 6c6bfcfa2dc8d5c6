#include "platform/ui/view/ImageView.h"

namespace qzv {

ImageView::ImageView() {
  declareClass("ImageView");
  setUserInteractionEnabled(false);
}

}  // namespace qzv
