/*
 * Shows one editor photo, replacing the base tile's picture with the local copy while the editor
 * is publishing.
 */
#include "market/WearsTopCell_iPhone.h"

#include "common/PhotoSwapGrid.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/image/PictureCopies.h"

namespace qzv {

WearsTopCell_iPhone::WearsTopCell_iPhone(Application& app) : PhotoSwapTile(app, declaredClass) {}

void WearsTopCell_iPhone::dataDidChange() {
  PhotoSwapTile::dataDidChange();
  const std::string url = textAt(data(), "img_url");
  // No address or the placeholder means no photo, so the base class's result stands.
  if (url.empty() || url == PhotoSwapGrid::emptyImage) return;
  if (app().shared<SettingsStore>().text("editMarket") == "add")
    query("#photoButton").picture(app().shared<PictureCopies>().picture(url));
}

}  // namespace qzv
