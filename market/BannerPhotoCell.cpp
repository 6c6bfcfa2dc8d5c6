/*
 * Loads a banner page's picture from the data key given at construction, ignoring data that is not
 * an object.
 */
#include "market/BannerPhotoCell.h"

namespace qzv {

BannerPhotoCell::BannerPhotoCell(Application& app, std::string pictureKey)
    : TemplateCell(app), pictureKey_(std::move(pictureKey)) {}

void BannerPhotoCell::dataDidChange() {
  if (!data().is_object()) return;
  query("#photo").imageUrl(textAt(data(), pictureKey_));
}

}  // namespace qzv
