/*
 * Reads the picture's pixel size when the cell's data arrives and sets the photo button's height
 * from it, then passes the delete control's signal on to whoever holds the cell.
 */
#include "feed/UserActivePhotoCell_iPhone.h"

#include "platform/core/Application.h"
#include "platform/ui/signal/ViewSignal.h"
#include "platform/ui/window/Screen.h"

#include <algorithm>

namespace qzv {

UserActivePhotoCell_iPhone::UserActivePhotoCell_iPhone(Application& app) : TemplateCell(app) {
  declareClass(declaredClass);
  handle(declaredClass, "del", [this](ViewSignal&) { raise("DEL", data()); });
}

long long UserActivePhotoCell_iPhone::thumbnailHeight(long long width, long long height, long long cellWidth) {
  // A 640 × 480 picture in a cell 103 wide gives 621 percent and so a height of 77; both divisions
  // round down.
  const long long percent = cellWidth > 0 ? width * 100 / cellWidth : 0;
  if (percent <= 0) return cellWidth;
  return height * 100 / percent;
}

void UserActivePhotoCell_iPhone::dataDidChange() {
  if (!data().is_object()) return;
  const long long cellWidth = static_cast<long long>((app().shared<Screen>().size().width - 10) / 3);
  const long long drawn = thumbnailHeight(intAt(data(), "width").value_or(0), intAt(data(), "height").value_or(0), cellWidth);
  // A tall picture stops at 100 and a missing height still gives 1.
  const long long shown = std::clamp<long long>(drawn, 1, 100);
  query("#photoButton").imageFile(textAt(data(), "acticeImage")).style("height:" + std::to_string(shown) + "px");
}

}  // namespace qzv
