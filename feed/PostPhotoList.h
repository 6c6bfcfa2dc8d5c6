// How a post row lays out its pictures in its picture list (three
// columns): at most `limit` of them; none with a cell when the first
// picture has no height (each item then takes the list's width and no
// height); one picture as a `single` cell at its shown size; several as
// `grid` cells a third of the list wide and `gridHeight` high. Each
// item's data is {"isOne": "1" or "0", "img": the picture}.
//
// Stateless; main-loop thread only.
#pragma once

#include "platform/core/Json.h"
#include "platform/ui/list/CellClassName.h"
#include "platform/ui/view/Geometry.h"

#include <cstddef>
#include <functional>
#include <memory>

namespace qzv {

class ListView;
class TemplateCell;

class PostPhotoList {
 public:
  struct Cells {
    CellClassName single;
    CellClassName grid;
    Points gridHeight;
  };

  // Makes the row's template list "#photoList" a picture list of `cells`
  // that shows what `images` gives (read at each reload); null when the
  // row has no such list.
  static std::shared_ptr<ListView> attach(TemplateCell& row, Cells cells, std::size_t limit,
                                          std::function<Json()> images);
  // The items of `images` in `list`, as described above.
  static void fill(ListView& list, const Json& images, std::size_t limit, const Cells& cells);
};

}  // namespace qzv
