// The paging of a list of feed posts, as the feed list and a member's feed
// page keep it: pages of 20 from page 1; a reply's page 1 replaces the
// posts, later pages are appended; the load-more footer shows while the
// last page said "has_next" and brought posts.
//
// A plain value held by its board; main-loop thread only.
#pragma once

#include "platform/core/Json.h"

#include <optional>

namespace qzv {

class FeedPostPages {
 public:
  static constexpr int pageSize = 20;

  const Json& posts() const { return posts_; }
  Json& posts() { return posts_; }
  int pageNo() const { return pageNo_; }
  int totalPage() const { return totalPage_; }
  int hasNext() const { return hasNext_; }
  bool footerShown() const { return hasNext_ > 0 && lastHadPosts_; }

  // Back to page 1 with no posts (a refresh).
  void restart();
  // The page after the last one received, when there is one (else nullopt,
  // the footer goes). It counts only once its reply is accepted, so a
  // failed page is asked for again.
  std::optional<int> nextPage() const;
  // Takes an accepted reply's `page` and `posts`; true when the list must be redrawn.
  bool accept(const Json& page, const Json& posts);

 private:
  Json posts_ = Json::array();
  int pageNo_ = 1;
  int totalPage_ = 1;
  int hasNext_ = 0;
  bool lastHadPosts_ = true;
};

}  // namespace qzv
