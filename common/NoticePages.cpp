#include "common/NoticePages.h"

#include "platform/ui/list/ListView.h"

namespace qzv {

void NoticePages::ask(int page) {
  asked_ = page;
  request_(page);
}

void NoticePages::refresh(ListView* list) {
  items_ = Json::array();
  pageNo_ = 1;
  ask(1);
  if (list) list->showFooter(true);
}

void NoticePages::loadMore(ListView* list) {
  if (hasNext_) {
    ask(pageNo_ + 1);
    return;
  }
  if (!list) return;
  list->endLoadingMore();
  list->showFooter(false);
}

void NoticePages::arrived(const Json& page, const Json& notices, ListView* list) {
  pageNo_ = static_cast<int>(intAt(page, "page_no").value_or(asked_));
  if (pageNo_ == 1) items_ = Json::array();
  hasNext_ = intAt(page, "has_next").value_or(0) != 0;
  if (notices.is_array())
    for (const Json& notice : notices) items_.push_back(notice);
  if (!list) return;
  list->showFooter(hasNext_);
  list->reloadData();
}

void NoticePages::fill(ListView& list, CellClassName cell, Points height) const {
  list.setTotal(items_.size());
  for (std::size_t i = 0; i < items_.size(); ++i)
    list.setItem(i, {cell, items_[i], {list.lineBreadth(), height}, ListRule::acrossLines, {}});
  if (!hasNext_) list.showFooter(false);
}

void NoticePages::replace(const Json& notice, const Json& by) {
  for (Json& item : items_)
    if (item == notice) item = by;
}

void NoticePages::removed(ListView* list) {
  for (auto it = items_.begin(); it != items_.end();)
    it = *it == deleting_ ? items_.erase(it) : it + 1;
  if (list) list->reloadData();
}

}  // namespace qzv
