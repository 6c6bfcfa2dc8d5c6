// How the messages tab opens the feed-notice list, a board of the feed,
// which sits above the chat: the program registers the board's factory at
// start-up; without one the tab opens nothing.
//
// One per Application (app.shared<FeedNoticesOpener>()). Main-loop thread only.
#pragma once

#include "platform/ui/board/Board.h"

#include <functional>
#include <memory>

namespace qzv {

class FeedNoticesOpener {
 public:
  using Factory = std::function<std::shared_ptr<Board>(Application&)>;

  explicit FeedNoticesOpener(Application& app) : app_(app) {}
  FeedNoticesOpener(const FeedNoticesOpener&) = delete;
  FeedNoticesOpener& operator=(const FeedNoticesOpener&) = delete;

  void setFactory(Factory factory) { factory_ = std::move(factory); }
  // A new feed-notice list, or null when no factory is registered.
  std::shared_ptr<Board> make() const { return factory_ ? factory_(app_) : nullptr; }

 private:
  Application& app_;
  Factory factory_;
};

}  // namespace qzv
