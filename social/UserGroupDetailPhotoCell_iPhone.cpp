/*
 * Feeds the cell's photo array into a nested list and passes taps on its tiles upwards. A data
 * change just triggers a reload of that list, whose callback, set once in load, then reads the
 * current data.
 */
#include "social/UserGroupDetailPhotoCell_iPhone.h"

#include "platform/ui/list/ListView.h"
#include "platform/ui/signal/ViewSignal.h"
#include "social/UserGroupDetailTopPhotoCell_iPhone.h"

namespace qzv {

UserGroupDetailPhotoCell_iPhone::UserGroupDetailPhotoCell_iPhone(Application& app) : TemplateCell(app) {
  declareClass(declaredClass);
  handle(UserGroupDetailTopPhotoCell_iPhone::declaredClass, "TAPPED", [this](ViewSignal& signal) {
    // The tile's own data is the photo record, so no index has to be mapped back to the array; a
    // source that is not a cell raises nothing.
    auto* tile = dynamic_cast<TemplateCell*>(signal.source());
    if (tile) raise(std::string(SHOWPHOTOSLIDE), tile->data());
  });
}

void UserGroupDetailPhotoCell_iPhone::load() {
  query("#photobg").image("toppic.png");
  photos_ = query("#photoLibrary").sharedAs<ListView>();
  if (!photos_) return;
  photos_->setLineCount(4);
  photos_->setAnimationSeconds(0.25);
  photos_->whileReloading([this](ListView& list) {
    // Data that is null or not an array becomes an empty list, which clears the tiles of an
    // earlier group.
    const Json photos = data().is_array() ? data() : Json::array();
    list.setRows(UserGroupDetailTopPhotoCell_iPhone::declaredClass, photos, UserGroupDetailTopPhotoCell_iPhone::height);
  });
}

void UserGroupDetailPhotoCell_iPhone::dataDidChange() {
  if (photos_) photos_->reloadData();
}

}  // namespace qzv
