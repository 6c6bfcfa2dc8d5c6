/*
 * Gathers the rows of successive pages and tells whether more remain.
 */
#include "payment/GiftPaging.h"

namespace qzv {

void GiftPaging::restart() {
  rows_ = Json::array();
  pageNo_ = 1;
}

std::optional<int> GiftPaging::nextPage() {
  if (pageNo_ >= totalPage_) return std::nullopt;
  return ++pageNo_;
}

bool GiftPaging::arrived(const Json& page, const Json& rows) {
  pageNo_ = static_cast<int>(intAt(page, "page_no").value_or(pageNo_));
  // A missing total counts as 0, which ends the paging. Page 2 of 3 returns true, page 3 of 3
  // false.
  totalPage_ = static_cast<int>(intAt(page, "total_page").value_or(0));
  if (pageNo_ == 1) rows_ = Json::array();
  if (rows.is_array())
    for (const Json& row : rows) rows_.push_back(row);
  return pageNo_ < totalPage_;
}

}  // namespace qzv
