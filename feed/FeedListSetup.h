// How the feed boards set up their lists: one column, moves animated over
// 0.25 s, the client's base insets, the load-more footer (and, where the
// board refreshes, the pull-down header) shown, with the board's hooks.
//
// Stateless; main-loop thread only.
#pragma once

#include <functional>

namespace qzv {

class ListView;

class FeedListSetup {
 public:
  struct Hooks {
    std::function<void(ListView&)> reload;
    std::function<void()> refresh;  // none: the list has no pull-down header
    std::function<void()> loadMore;
  };

  static void prepare(ListView& list, Hooks hooks);
};

}  // namespace qzv
