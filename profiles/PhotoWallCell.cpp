/*
 * Shows a member's photos as a grid, with an optional background picture above it. dataDidChange()
 * stores the records in imgArray_, places the grid and reloads the list, whose callback from
 * load() then reads imgArray_ to build the tiles. Subclasses supply the tile class and the source
 * of the background address.
 */
#include "profiles/PhotoWallCell.h"

#include "accounts/CurrentUserStore.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/list/ListView.h"
#include "platform/ui/signal/ViewSignal.h"
#include "profiles/MemberRows.h"
#include "profiles/PhotoTileCell.h"

namespace qzv {

PhotoWallCell::PhotoWallCell(Application& app, std::string_view className, CellClassName tileClass)
    : TemplateCell(app), tileClass_(std::move(tileClass)) {
  declareClass(className);
  // Uses the member, since the parameter has been moved from. A tap without a source cell or with
  // null data raises nothing.
  handle(std::string(tileClass_.text()), "TAPPED", [this](ViewSignal& signal) {
    if (TemplateCell* tile = signal.sourceCell(); tile && !tile->data().is_null())
      raise(std::string(PHOTOSLIDE), tile->data());
  });
}

void PhotoWallCell::load() {
  photoLibrary_ = query("#photoLibrary").sharedAs<ListView>();
  if (!photoLibrary_) return;
  photoLibrary_->setLineCount(4);
  photoLibrary_->setAnimationSeconds(0.25);
  // The rows never scroll on their own: a drag on them moves the page.
  photoLibrary_->setScrollEnabled(false);
  // The callback reads imgArray_ at each reload, so the array must be set before reloadData() is
  // called.
  photoLibrary_->whileReloading([this](ListView& list) {
    list.setRows(tileClass_, imgArray_, PhotoTileCell::height);
  });
}

// Drops the list handle; data arriving afterwards is still stored, and the null test in
// dataDidChange() skips the reload.
void PhotoWallCell::unload() { photoLibrary_.reset(); }

void PhotoWallCell::dataDidChange() {
  if (data().is_null()) return;
  // Data that is neither null nor an array empties the wall.
  imgArray_ = data().is_array() ? data() : Json::array();
  // Both elements go back to their plain state first, so a member without a background does not
  // inherit the previous one's picture or the shifted grid.
  query("#photobg").hide();
  query("#photoLibrary").restoreStyle();
  const std::string background = backgroundAddress();
  if (!background.empty()) {
    query("#photobg").imageUrl(background).show();
    query("#photoLibrary").style("top:160px");
  }
  if (photoLibrary_) photoLibrary_->reloadData();
}

UserInfoPhotoCell_iPhone::UserInfoPhotoCell_iPhone(Application& app)
    : PhotoWallCell(app, declaredClass, UserInfoTopPhotoCell_iPhone::declaredClass) {}

std::string UserInfoPhotoCell_iPhone::backgroundAddress() const {
  const Json record = app().shared<CurrentUserStore>().read().value_or(Json::object());
  // hasText() screens out a null value before it is read as an address.
  return MemberRows::hasText(record, "user_background") ? textAt(record, "user_background") : std::string();
}

CustomUserTopCell_iPhone::CustomUserTopCell_iPhone(Application& app)
    : PhotoWallCell(app, declaredClass, CustomUserTopPhotoCell_iPhone::declaredClass) {}

std::string CustomUserTopCell_iPhone::backgroundAddress() const {
  // Without an archived record the empty object leads to "", hence no background.
  const Json record = app().shared<SettingsStore>().archive(memberSetting).value_or(Json::object());
  return MemberRows::hasText(record, "user_background") ? textAt(record, "user_background") : std::string();
}

}  // namespace qzv
