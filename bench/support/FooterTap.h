// A tap on a list's load-more footer, as a person asks a board for its next
// page. Main-loop thread only.
#pragma once

#include "platform/ui/list/ListView.h"
#include "platform/ui/list/LoadMoreFooter.h"
#include "platform/ui/view/Touch.h"

namespace qzv::bench {

inline void tapFooter(ListView& list) {
  LoadMoreFooter& footer = list.footer();
  const Rect area = footer.bounds();
  const Point at = footer.convertToWindow(Point{area.x + area.width / 2, area.y + area.height / 2});
  footer.touchBegan(Touch{at, at});
  footer.touchEnded(Touch{at, at});
}

}  // namespace qzv::bench
