/*
 * Connects the tiles' signals to the grid rules and passes the outcome on as its own signals.
 * load() sets the list's reload hook, which builds `tiles_` from the data; data changes and missed
 * drops ask for that reload. A drop on a slot goes to the owner as a setting plus a signal, and
 * the cell itself reorders nothing.
 */
#include "common/PhotoSwapGridCell.h"

#include "common/PhotoSwapTile.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/list/ListView.h"
#include "platform/ui/signal/ViewSignal.h"

#include <algorithm>

namespace qzv {

// `variant` is kept by reference, so it must outlive the cell, as the static variants of
// PhotoSwapGrid do.
PhotoSwapGridCell::PhotoSwapGridCell(Application& app, std::string_view className, CellClassName tileClass,
                                     const PhotoSwapGrid::Variant& variant)
    : TemplateCell(app), tileClass_(tileClass), variant_(variant) {
  declareClass(className);
  const std::string tile(tileClass_.text());
  handle(tile, std::string(PhotoSwapTile::photoButtonSignal), [this](ViewSignal& signal) {
    if (TemplateCell* tapped = signal.sourceCell()) raise(PhotoSwapGrid::tapSignal(variant_, tapped->data()));
  });
  handle(tile, std::string(PhotoSwapTile::buttonSignal), [this](ViewSignal& signal) {
    TemplateCell* moved = signal.sourceCell();
    // Keeps the dragged tile above its siblings, or it could slide under them.
    if (moved && moved->superview()) moved->superview()->bringSubviewToFront(*moved);
  });
  handle(tile, std::string(PhotoSwapTile::changeButton), [this](ViewSignal& signal) {
    if (auto* tile = dynamic_cast<PhotoSwapTile*>(signal.sourceCell())) dropped(*tile);
  });
}

void PhotoSwapGridCell::load() {
  app().shared<SettingsStore>().remove(PhotoSwapGrid::changeKey);
  grid_ = query("#photoEditLibrary").sharedAs<ListView>();
  if (!grid_) return;
  grid_->setLineCount(4);
  grid_->setAnimationSeconds(PhotoSwapGrid::relayoutSeconds);
  grid_->setScrollEnabled(false);
  grid_->whileReloading([this](ListView& list) {
    tiles_ = PhotoSwapGrid::tiles(variant_, data(), list.bounds().width, bounds().width);
    list.setRows(tileClass_, tiles_, PhotoSwapGrid::tileHeight);
  });
}

void PhotoSwapGridCell::unload() { grid_.reset(); }

void PhotoSwapGridCell::dataDidChange() {
  const bool empty = !data().is_array() || data().empty();
  // An empty list still rebuilds tiles that show photos (the last one was deleted).
  const bool showsPhotos =
      std::any_of(tiles_.begin(), tiles_.end(), [this](const Json& tile) { return tile.contains(variant_.slotKey); });
  // When the last photo goes, `tiles_` still holds a slot key and the grid reloads; a further
  // empty list finds only empty tiles and stops here.
  if (empty && !variant_.reloadsEmptyList && !showsPhotos) return;
  if (grid_) grid_->reloadData();
}

void PhotoSwapGridCell::dropped(PhotoSwapTile& tile) {
  auto& settings = app().shared<SettingsStore>();
  // Cleared first so that a drop that misses leaves no slot from an earlier one.
  settings.remove(PhotoSwapGrid::changeKey);
  if (!grid_) return;
  const auto slot = PhotoSwapGrid::dropSlot(variant_, tile.center(), tile.imagePoint(), grid_->bounds().width,
                                            bounds().width);
  if (slot) settings.set(PhotoSwapGrid::changeKey, Json(*slot));
  const auto signal = PhotoSwapGrid::changeSignal(variant_, tile.data());
  if (slot && signal) {
    // The slot is stored before this signal so that its handler can read the target.
    raise(*signal);
    return;
  }
  grid_->reloadData();
}

}  // namespace qzv
