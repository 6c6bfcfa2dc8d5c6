/*
 * Keeps one growing list of posts across replies: accept() stores the paging numbers first, and
 * nextPage() then reads them.
 */
#include "feed/FeedPostPages.h"

namespace qzv {

void FeedPostPages::restart() {
  posts_ = Json::array();
  pageNo_ = 1;
}

std::optional<int> FeedPostPages::nextPage() const {
  if (hasNext_ <= 0) return std::nullopt;
  return pageNo_ + 1;
}

bool FeedPostPages::accept(const Json& page, const Json& posts) {
  totalPage_ = static_cast<int>(intAt(page, "total_page").value_or(totalPage_));
  pageNo_ = static_cast<int>(intAt(page, "page_no").value_or(pageNo_));
  // Without "has_next" the list counts as finished, while the other two numbers keep their last
  // value.
  hasNext_ = static_cast<int>(intAt(page, "has_next").value_or(0));
  if (pageNo_ == 1) posts_ = Json::array();
  lastHadPosts_ = posts.is_array() && !posts.empty();
  if (lastHadPosts_)
    for (const Json& post : posts) posts_.push_back(post);
  // An empty page 1 still needs a redraw, because the old posts were just dropped.
  return lastHadPosts_ || pageNo_ == 1;
}

}  // namespace qzv
