/*
 * Steps through a list's pages with one weak reference to the latest request. ask() overwrites
 * that reference, which makes the replies to earlier requests stale. arrived() takes only the
 * reply carrying that message, and more() and show() work from the page number and next-page flag
 * it leaves.
 */
#include "common/Pager.h"

#include "platform/api/ApiMessage.h"
#include "platform/api/ApiReply.h"
#include "platform/ui/list/ListView.h"

#include <limits>

namespace qzv {

void Pager::ask(int page) {
  pendingPage_ = page;
  pending_ = ask_(page);
}

void Pager::restart() { ask(1); }

void Pager::clear() {
  pending_.reset();
  pendingPage_ = 0;
  page_ = 0;
  hasNext_ = false;
  rows_ = Json::array();
}

bool Pager::asking() const {
  // A message that is gone or settled no longer counts, so a failed page can be asked for again
  // without a reset.
  const ApiMessagePtr pending = pending_.lock();
  return pending && !pending->settled();
}

bool Pager::more() {
  if (asking()) return true;
  if (page_ == 0) {
    ask(1);
    return true;
  }
  if (!hasNext_) return false;
  ask(page_ + 1);
  return true;
}

bool Pager::answers(const ApiReply& reply) const {
  const ApiMessagePtr pending = pending_.lock();
  return pending && pending.get() == &reply.message();
}

bool Pager::arrived(const ApiReply& reply, const Json& page, const Json& rows) {
  if (!answers(reply)) return false;
  pending_.reset();
  if (pendingPage_ == 1) rows_ = Json::array();
  const long long named = intAt(page, "page_no").value_or(pendingPage_);
  // A number outside 1 to the int maximum falls back to the page asked for, which keeps the
  // narrowing cast in range.
  page_ = named >= 1 && named <= std::numeric_limits<int>::max() ? static_cast<int>(named) : pendingPage_;
  const bool brought = rows.is_array() && !rows.empty();
  if (brought)
    for (const Json& row : rows) rows_.push_back(row);
  const std::optional<long long> next = intAt(page, "has_next");
  // Page 2 with rows, no "has_next" and a "total_page" of 3 gives true; without rows the result is
  // false, whatever the record says.
  hasNext_ = brought && (next ? *next > 0 : intAt(page, "total_page").value_or(0) > page_);
  return true;
}

void Pager::refresh(ListView* list) {
  restart();
  if (list) list->showFooter(true);
}

void Pager::loadMore(ListView* list) {
  if (more() || !list) return;
  list->endLoadingMore();
  list->showFooter(false);
}

void Pager::show(ListView* list) const {
  if (!list) return;
  list->endLoading();
  list->showFooter(hasNext_);
  list->reloadData();
}

}  // namespace qzv
