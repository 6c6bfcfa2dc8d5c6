// The pages of a notices board (trade, feed and group notices): the notices
// shown, page after page in the server's order, the page last shown,
// whether the server has a next one, and the notice being deleted. Pages
// are asked for through the board's `request`; a page counts only when its
// reply arrives, so a failed load-more asks the same page again.
//
// Owned by its board. Main-loop thread only.
#pragma once

#include "platform/core/Json.h"
#include "platform/ui/list/CellClassName.h"
#include "platform/ui/view/Geometry.h"

#include <functional>

namespace qzv {

class ListView;

class NoticePages {
 public:
  using Request = std::function<void(int page)>;

  explicit NoticePages(Request request) : request_(std::move(request)) {}

  const Json& items() const { return items_; }
  int pageNo() const { return pageNo_; }
  bool hasNext() const { return hasNext_; }

  // Asks for page 1 (the board's first page).
  void first() { ask(1); }
  // Pull to refresh: forgets the notices (the rows stay until the next
  // reload), asks for page 1 and shows the footer again.
  void refresh(ListView* list);
  // The footer: asks for the next page when there is one, else the footer
  // stops and goes.
  void loadMore(ListView* list);
  // A page arrived: `page` is the reply's page record ("page_no",
  // "has_next"), `notices` its items. Page 1 replaces the notices, others
  // add theirs (a page record without "page_no" is the page asked for);
  // the footer shows exactly while there is a next page.
  void arrived(const Json& page, const Json& notices, ListView* list);
  // The rows: a `cell` row `height` high for each notice.
  void fill(ListView& list, CellClassName cell, Points height) const;

  // Every notice equal to `notice` becomes `by` (a decided one).
  void replace(const Json& notice, const Json& by);

  // The notice a delete was asked for; removed() drops it from the list.
  void removing(Json notice) { deleting_ = std::move(notice); }
  const Json& deleting() const { return deleting_; }
  void removed(ListView* list);

 private:
  void ask(int page);

  Request request_;
  int asked_ = 1;
  Json items_ = Json::array();
  int pageNo_ = 1;
  bool hasNext_ = false;
  Json deleting_;
};

}  // namespace qzv
