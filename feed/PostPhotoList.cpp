/*
 * Turns a row's template list into a picture list that rebuilds its items at every reload. The row
 * changes what its images function returns, then reloads the list.
 */
#include "feed/PostPhotoList.h"

#include "feed/FeedRowHeight.h"
#include "platform/ui/cell/TemplateCell.h"
#include "platform/ui/list/ListView.h"

#include <algorithm>

namespace qzv {

std::shared_ptr<ListView> PostPhotoList::attach(TemplateCell& row, Cells cells, std::size_t limit,
                                                std::function<Json()> images) {
  auto list = row.query("#photoList").sharedAs<ListView>();
  if (!list) return nullptr;
  list->setLineCount(3);
  list->setAnimationSeconds(0.25);
  list->setScrollEnabled(false);
  // The closure holds its own copies, as it runs long after attach has returned.
  list->whileReloading([cells, limit, images = std::move(images)](ListView& l) { fill(l, images(), limit, cells); });
  return list;
}

void PostPhotoList::fill(ListView& list, const Json& images, std::size_t limit, const Cells& cells) {
  list.setTotal(0);
  // Covers an empty array and a limit of 0 alike, and guards the images[0] reads below.
  if (std::min(images.size(), limit) == 0) return;
  if (intAt(images[0], "img_height").value_or(0) == 0) {
    list.appendRows(images, [&list](const Json&) { return ListItem{{}, Json(), {list.frame().width, 0}}; }, limit);
    return;
  }
  // The full count decides, not the limited one: two pictures with a limit of 1 give one grid
  // cell.
  if (images.size() == 1) {
    const Size size = FeedRowHeight::singlePicture(intAt(images[0], "img_width").value_or(0),
                                                   intAt(images[0], "img_height").value_or(0));
    list.setItem(0, {cells.single, Json{{"isOne", "1"}, {"img", images[0]}}, size, ListRule::shortestLine, {}});
    return;
  }
  list.appendRows(images, [&](const Json& image) {
    return ListItem{cells.grid, Json{{"isOne", "0"}, {"img", image}}, {list.lineBreadth(), cells.gridHeight}};
  }, limit);
}

}  // namespace qzv
