// The paging of the gift lists (the catalogue, the gifts received and
// sent): the rows shown page after page, the page last asked for or
// received and the last reply's page count. A page-1 reply replaces the
// rows, a later one appends; the footer shows only while pages remain, and
// no page after the last is asked for.
//
// A plain value owned by its board; main-loop thread only.
#pragma once

#include "platform/core/Json.h"

#include <optional>

namespace qzv {

class GiftPaging {
 public:
  // Empties the rows and starts again from page 1.
  void restart();
  // Page 1 again, keeping the rows until its reply replaces them.
  void toFirstPage() { pageNo_ = 1; }
  int pageNo() const { return pageNo_; }
  // The next page to ask for (pageNo advances), or nullopt on the last page.
  std::optional<int> nextPage();
  // Takes an accepted reply's PageInfo and rows; returns whether the footer shows.
  bool arrived(const Json& page, const Json& rows);
  const Json& rows() const { return rows_; }

 private:
  Json rows_ = Json::array();
  int pageNo_ = 1;
  int totalPage_ = 0;
};

}  // namespace qzv
