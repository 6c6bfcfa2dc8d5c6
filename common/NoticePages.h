// The pages of a notices board (trade, feed and group notices): the pager
// of its list, with what only notices need beside it: their rows drawn,
// a decided notice put in place, and the notice being deleted.
//
// Owned by its board. Main-loop thread only.
#pragma once

#include "common/Pager.h"
#include "platform/ui/list/CellClassName.h"
#include "platform/ui/view/Geometry.h"

namespace qzv {

class NoticePages : public Pager {
 public:
  using Pager::arrived;
  using Pager::Pager;

  // A page arrived: taken as Pager::arrived takes it and shown, unless it
  // answers an earlier request.
  void arrived(const ApiReply& reply, const Json& page, const Json& notices, ListView* list);
  // The rows: a `cell` row `height` high for each notice.
  void fill(ListView& list, CellClassName cell, Points height) const;

  // Every notice equal to `notice` becomes `by` (a decided one).
  void replace(const Json& notice, const Json& by);

  // The notice a delete was asked for; removed() drops it from the list.
  void removing(Json notice) { deleting_ = std::move(notice); }
  const Json& deleting() const { return deleting_; }
  void removed(ListView* list);

 private:
  Json deleting_;
};

}  // namespace qzv
