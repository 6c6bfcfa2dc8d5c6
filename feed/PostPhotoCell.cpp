/*
 * Keeps the address key and tap signal the derived cell chose, so one fill and one tap handler
 * serve single and grid pictures alike.
 */
#include "feed/PostPhotoCell.h"

namespace qzv {

PostPhotoCell::PostPhotoCell(Application& app, std::string_view className, std::string addressKey, std::string tapSignal)
    : TemplateCell(app), addressKey_(std::move(addressKey)), tapSignal_(std::move(tapSignal)) {
  declareClass(className);
  setTappable(true);
}

void PostPhotoCell::dataDidChange() {
  if (data().is_null()) return;
  isOne_ = textAt(data(), "isOne");
  const Json* image = member(data(), "img");
  // A missing picture gives an empty address.
  query("#photoButton").imageUrl(image ? textAt(*image, addressKey_) : "");
}

void PostPhotoCell::tapped(Point) { raise(tapSignal_, data()); }

}  // namespace qzv
