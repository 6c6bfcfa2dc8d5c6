// Pull to refresh for a plain table. It sits above the table's content and
// follows the table's scrolling, which the screen forwards from its table
// delegate (didScroll, didEndDragging): a grey drop stretches with the pull
// (collapsing again when pulled back); let go beyond triggerDistance it
// starts refreshing: a spinner turns in loadingHeight points kept open at
// the top and the start callback runs, until the screen calls endRefreshing().
//
// Owned by its table (added as the table's subview). Main-loop thread only.
#pragma once

#include "platform/ui/view/View.h"

#include <functional>
#include <memory>

namespace qzv {

class ActivitySpinner;
class TableView;

class TableRefreshControl : public View {
 public:
  static constexpr Points triggerDistance = 60;
  static constexpr Points loadingHeight = 44;

  // Makes the control and adds it to `table`.
  static std::shared_ptr<TableRefreshControl> attach(TableView& table);
  explicit TableRefreshControl(TableView& table);

  void setStartRefreshing(std::function<void(TableRefreshControl&)> start) { start_ = std::move(start); }
  bool isRefreshing() const { return refreshing_; }
  // How far the table is pulled beyond its top now.
  Points pulledDistance() const;

  // The table's scroll events, forwarded by its delegate.
  void tableViewDidScroll();
  void tableViewDidEndDragging();
  // Stops the spinner and closes the space at the top.
  void endRefreshing();

 private:
  void place();

  TableView& table_;
  std::shared_ptr<View> drop_;
  std::shared_ptr<ActivitySpinner> spinner_;
  std::function<void(TableRefreshControl&)> start_;
  bool refreshing_ = false;
};

}  // namespace qzv
