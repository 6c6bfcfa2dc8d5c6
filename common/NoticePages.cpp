/*
 * Connects the pager's rows to a list view: an accepted page is drawn, and edits by value change
 * the rows in place.
 */
#include "common/NoticePages.h"

#include "platform/ui/list/ListView.h"

namespace qzv {

void NoticePages::arrived(const ApiReply& reply, const Json& page, const Json& notices, ListView* list) {
  if (arrived(reply, page, notices)) show(list);
}

void NoticePages::fill(ListView& list, CellClassName cell, Points height) const {
  const Json& notices = rows();
  list.setRows(cell, notices, height, ListRule::acrossLines);
  if (!hasNext()) list.showFooter(false);
}

void NoticePages::replace(const Json& notice, const Json& by) {
  for (Json& item : rows())
    if (item == notice) item = by;
}

void NoticePages::removed(ListView* list) {
  Json& notices = rows();
  // erase() returns the position after the removed notice, so adjacent notices equal to deleting_
  // all go.
  for (auto it = notices.begin(); it != notices.end();)
    it = *it == deleting_ ? notices.erase(it) : it + 1;
  if (list) list->reloadData();
}

}  // namespace qzv
