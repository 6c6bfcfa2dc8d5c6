/*
 * Turns the table's overscroll into a stretching drop and, past the trigger, into a spinner held
 * open by a larger top inset. place() works out all frames from the table's current state and
 * refreshing_, so scrolling and state changes alike just call it. The inset added when refreshing
 * starts is taken off in endRefreshing, and refreshing_ keeps the two paired.
 */
#include "platform/ui/table/TableRefreshControl.h"

#include "platform/ui/table/TableView.h"
#include "platform/ui/view/ActivitySpinner.h"

#include <algorithm>

namespace qzv {

namespace {
constexpr Points kDropWidth = 30;
constexpr Points kSpinnerSide = 20;
constexpr Color kBody = Color::rgb(155, 162, 172);
constexpr Color kSkin = Color::rgb(118, 125, 133);
}  // namespace

std::shared_ptr<TableRefreshControl> TableRefreshControl::attach(TableView& table) {
  auto control = View::make<TableRefreshControl>(table);
  table.insertSubview(control, 0);
  control->place();
  return control;
}

TableRefreshControl::TableRefreshControl(TableView& table) : table_(table) {
  declareClass("TableRefreshControl");
  setId("refreshControl");
  setUserInteractionEnabled(false);
  drop_ = View::make<View>();
  drop_->setBackgroundColor(kBody);
  drop_->mutableStyle().borderWidth = 1;
  drop_->mutableStyle().borderColor = kSkin;
  drop_->mutableStyle().cornerRadius = kDropWidth / 2;
  spinner_ = View::make<ActivitySpinner>();
  addSubview(drop_);
  addSubview(spinner_);
}

// While refreshing, the inset holds 44 extra points, taken off here to measure from the table's
// own top. With an inset of 64, offset -124 gives 60, just enough to trigger.
Points TableRefreshControl::pulledDistance() const {
  Points top = table_.contentInset().top - (refreshing_ ? loadingHeight : 0);
  return std::max<Points>(0, -(table_.contentOffset().y + top));
}

void TableRefreshControl::place() {
  Points pulled = pulledDistance();
  Points height = refreshing_ ? std::max(pulled, loadingHeight) : pulled;
  Points width = table_.frame().width;
  setFrame({0, -height, width, height});
  setHidden(height <= 0);
  Points dropHeight = refreshing_ ? 0 : std::min(pulled, triggerDistance);
  drop_->setHidden(refreshing_ || dropHeight < kDropWidth / 2);
  // The drop keeps to the bottom edge and stops growing at 60: a pull of 80 puts it at y 20.
  drop_->setFrame({(width - kDropWidth) / 2, std::max<Points>(0, height - dropHeight), kDropWidth, dropHeight});
  spinner_->setFrame({(width - kSpinnerSide) / 2, std::max<Points>(0, height - loadingHeight) + (loadingHeight - kSpinnerSide) / 2,
                      kSpinnerSide, kSpinnerSide});
}

void TableRefreshControl::tableViewDidScroll() { place(); }

void TableRefreshControl::tableViewDidEndDragging() {
  if (refreshing_ || pulledDistance() < triggerDistance) return;
  // Set before the inset changes, so a place() run during that change already allows for the extra
  // height.
  refreshing_ = true;
  EdgeInsets inset = table_.contentInset();
  inset.top += loadingHeight;
  table_.setContentInset(inset);
  spinner_->startAnimating();
  place();
  // The callback may release the control or call endRefreshing at once, so it runs last and with
  // an owner held.
  auto keepAlive = weak_from_this().lock();
  if (start_) start_(*this);
}

void TableRefreshControl::endRefreshing() {
  if (!refreshing_) return;
  refreshing_ = false;
  spinner_->stopAnimating();
  EdgeInsets inset = table_.contentInset();
  inset.top -= loadingHeight;
  table_.setContentInset(inset);
  if (table_.contentOffset().y < table_.minimumOffset().y && !table_.isDragging())
    table_.setContentOffset({table_.contentOffset().x, table_.minimumOffset().y}, true);
  place();
}

}  // namespace qzv
