#include "social/UserGroupDetailPhotoCell_iPhone.h"

#include "platform/ui/list/ListView.h"
#include "platform/ui/signal/ViewSignal.h"
#include "social/UserGroupDetailTopPhotoCell_iPhone.h"

namespace qzv {

UserGroupDetailPhotoCell_iPhone::UserGroupDetailPhotoCell_iPhone(Application& app) : TemplateCell(app) {
  declareClass(declaredClass);
  handle(UserGroupDetailTopPhotoCell_iPhone::declaredClass, "TAPPED", [this](ViewSignal& signal) {
    auto* tile = dynamic_cast<TemplateCell*>(signal.source());
    if (tile) raise(std::string(SHOWPHOTOSLIDE), tile->data());
  });
}

void UserGroupDetailPhotoCell_iPhone::load() {
  query("#photobg").image("toppic.png");
  View* list = query("#photoLibrary").view();
  photos_ = std::dynamic_pointer_cast<ListView>(list ? list->shared() : nullptr);
  if (!photos_) return;
  photos_->setLineCount(4);
  photos_->setAnimationSeconds(0.25);
  photos_->whileReloading([this](ListView& list) {
    const Json photos = data().is_array() ? data() : Json::array();
    list.setTotal(photos.size());
    for (std::size_t i = 0; i < photos.size(); ++i)
      list.setItem(i, {"UserGroupDetailTopPhotoCell_iPhone", photos[i],
                       {list.lineBreadth(), UserGroupDetailTopPhotoCell_iPhone::height}, ListRule::shortestLine, {}});
  });
}

void UserGroupDetailPhotoCell_iPhone::dataDidChange() {
  if (photos_) photos_->reloadData();
}

}  // namespace qzv
