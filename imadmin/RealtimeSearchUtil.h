// The live search of the instant-messaging lists: while the member types,
// each change starts a search that filters a snapshot of the screen's list
// on the serial queue "cn.realtimeSearch.queue", one search after another
// in the order they were started, and calls the search's result block there
// (off the main loop). An item's text is what the collation selector
// answers for it (nullopt: the item does not answer and never matches a
// non-empty text); without a selector only text items are searched. A match
// contains the search text as a substring, both lower-cased; the empty text
// matches every item. Screens take results through deliverTo(), which hops
// to the main loop and drops the result once the screen is gone.
//
// One per Application (app.shared<RealtimeSearchUtil>()); only one screen
// searches at a time. Start and stop on the main loop.
#pragma once

#include "platform/core/Application.h"
#include "platform/core/MainLoop.h"
#include "platform/core/SerialQueue.h"

#include <any>
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qzv {

class RealtimeSearchUtil {
 public:
  using Items = std::vector<std::any>;
  using Selector = std::function<std::optional<std::string>(const std::any&)>;
  // Receives the result list, or nullopt when a call without a list reached it.
  using ResultBlock = std::function<void(const std::optional<Items>&)>;

  static constexpr std::string_view queueLabel = "cn.realtimeSearch.queue";

  explicit RealtimeSearchUtil(Application& app);
  RealtimeSearchUtil(const RealtimeSearchUtil&) = delete;
  RealtimeSearchUtil& operator=(const RealtimeSearchUtil&) = delete;

  // With a list, a text and a block: remembers them and starts a search of
  // the text over the list as it stands now; returns at once. With any of
  // them missing no search starts: the block remembered from the previous
  // search, if any, is called at once with the list given (maybe none).
  void realtimeSearchWithSource(std::optional<Items> source, std::optional<std::string> text, Selector selector,
                                ResultBlock resultBlock);
  // Marks the latest search stopped. A search already started still runs to
  // its end and calls its block.
  void realtimeSearchStop();
  bool isLatestSearchStopped() const { return latestStopped_ && latestStopped_->load(); }

  // Both given and `search` empty or contained in `text`, both lower-cased.
  static bool realtimeSearchString(const std::optional<std::string>& search, const std::optional<std::string>& text);
  // The filter step of a search, on any thread.
  static Items filter(const Items& source, std::string_view text, const Selector& selector);

  // A block that applies each result list on the main loop while `owner`
  // lives; a missing list is ignored.
  template <class Owner>
  static ResultBlock deliverTo(MainLoop& loop, const std::weak_ptr<Owner>& owner,
                               std::function<void(Owner&, Items)> apply) {
    return [&loop, owner, apply = std::move(apply)](const std::optional<Items>& result) {
      if (!result) return;
      loop.post([owner, apply, items = *result]() mutable {
        if (auto alive = owner.lock()) apply(*alive, std::move(items));
      });
    };
  }

  // Blocks until the searches started so far have called their blocks (tests).
  void drain() { queue_.drain(); }

 private:
  ResultBlock resultBlock_;
  std::shared_ptr<std::atomic<bool>> latestStopped_;
  SerialQueue queue_;
};

}  // namespace qzv
