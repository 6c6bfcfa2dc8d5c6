// The pages of one paged list: which page to ask for next, whether the
// server has another, and the rows of the pages that arrived, in order.
// Every paged list of the client keeps its pages here and nowhere else.
//
// A page counts when its reply arrives, not when it is asked for: a page
// that fails, is cancelled or is refused is asked for again on the next
// load-more. Only the reply to the latest request counts; restart() (a
// refresh, another category, tab or search) drops the replies still due
// for earlier ones, so a late reply never lands in the wrong list. The reply
// to page 1 replaces the rows and a later one appends, whatever its page
// record says; the page reached is the record's "page_no", or the page asked
// for when it has none.
//
// Owned by its board, which sends each request through the `Ask` given at
// construction. Main-loop thread only.
#pragma once

#include "platform/api/ApiResponder.h"
#include "platform/core/Json.h"

#include <functional>
#include <memory>

namespace qzv {

class ApiReply;
class ListView;

class Pager {
 public:
  // Sends the request for `page` (from 1) and returns its message; null
  // when nothing was sent.
  using Ask = std::function<ApiMessagePtr(int page)>;

  explicit Pager(Ask ask) : ask_(std::move(ask)) {}
  Pager(const Pager&) = delete;
  Pager& operator=(const Pager&) = delete;

  // Asks for page 1 again. The rows stay until its reply replaces them.
  void restart();
  // Forgets the rows and the pages at once (the list shows nothing) and
  // drops every reply still due.
  void clear();
  // Asks for the page after the last one that arrived, unless a page is
  // already on its way. False when the server said there is no next page.
  bool more();

  // Whether `reply` answers the latest request.
  bool answers(const ApiReply& reply) const;
  // Takes the reply to the latest request: page 1 replaces the rows, a
  // later page appends `rows` (an array; anything else brings none). There
  // is a next page when the page record `page` ("has_next", or else
  // "total_page" above the page reached) says so and this page brought
  // rows. A reply to an earlier request changes nothing and gives false.
  bool arrived(const ApiReply& reply, const Json& page, const Json& rows);

  // The list side, for the board's refresh, load-more and reply hooks:
  // a refresh asks page 1 and shows the footer; a load-more without a next
  // page stops the footer and takes it away; after a reply the spinners
  // stop, the footer shows exactly while there is a next page and the rows
  // are drawn again. A null list is skipped.
  void refresh(ListView* list);
  void loadMore(ListView* list);
  void show(ListView* list) const;

  // The last page that arrived; 0 before any.
  int page() const { return page_; }
  bool hasNext() const { return hasNext_; }
  // A page is on its way.
  bool asking() const;
  const Json& rows() const { return rows_; }
  Json& rows() { return rows_; }

 private:
  void ask(int page);

  Ask ask_;
  std::weak_ptr<ApiMessage> pending_;
  int pendingPage_ = 0;
  int page_ = 0;
  bool hasNext_ = false;
  Json rows_ = Json::array();
};

}  // namespace qzv
