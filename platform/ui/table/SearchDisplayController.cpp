/*
 * Sits between a search bar and the screen's own search delegate, and fills a results table from a
 * vector through optional blocks. Beginning to edit shows the table and cancelling removes it,
 * each before the screen is told. The constructor takes the bar's delegate slot, so a screen
 * listens through setSearchDelegate; setting itself on the bar would cut this controller off.
 */
#include "platform/ui/table/SearchDisplayController.h"

#include "platform/ui/board/ViewController.h"
#include "platform/ui/table/TableViewCell.h"

namespace qzv {

SearchDisplayController::SearchDisplayController(Application& app, SearchBar& bar, ViewController& contents)
    : bar_(bar), contents_(contents), results_(View::make<TableView>(app)) {
  results_->setId("searchResults");
  results_->setDataSource(this);
  results_->setDelegate(this);
  bar_.setDelegate(this);
}

// The results table is shared and may outlive this object, so its plain pointers back are cleared.
// The bar is held by reference and must still exist here.
SearchDisplayController::~SearchDisplayController() {
  bar_.setDelegate(nullptr);
  results_->setDataSource(nullptr);
  results_->setDelegate(nullptr);
  results_->removeFromSuperview();
}

void SearchDisplayController::placeResults() {
  View& host = *contents_.view();
  Rect barFrame = bar_.frameInWindow();
  Rect hostFrame = host.frameInWindow();
  // Both frames are in window coordinates, so the difference is the bar's lower edge within the
  // host. A bar ending at 108 in a host starting at 64 gives 44, leaving 372 of a host 416 high.
  Points top = barFrame.maxY() - hostFrame.y;
  results_->setFrame({0, top, host.frame().width, std::max<Points>(0, host.frame().height - top)});
}

void SearchDisplayController::setActive(bool active) {
  // Editing can begin again while the results are still up; returning here avoids a second
  // placement and reload.
  if (active == active_) return;
  active_ = active;
  if (active) {
    placeResults();
    contents_.view()->addSubview(results_);
    results_->reloadData();
  } else {
    // Emptied before the reload, because the row count is read from this vector.
    source_.clear();
    results_->reloadData();
    results_->removeFromSuperview();
  }
}

void SearchDisplayController::searchBarDidBeginEditing(SearchBar& bar) {
  setActive(true);
  if (searchDelegate_) searchDelegate_->searchBarDidBeginEditing(bar);
}

// Does not deactivate, so the results stay on screen when the field merely loses focus.
void SearchDisplayController::searchBarDidEndEditing(SearchBar& bar) {
  if (searchDelegate_) searchDelegate_->searchBarDidEndEditing(bar);
}

void SearchDisplayController::searchBarTextDidChange(SearchBar& bar, const std::string& text) {
  if (searchDelegate_) searchDelegate_->searchBarTextDidChange(bar, text);
}

void SearchDisplayController::searchBarSearchButtonClicked(SearchBar& bar) {
  if (searchDelegate_) searchDelegate_->searchBarSearchButtonClicked(bar);
}

// The bar reports the emptied text before this call, so results the screen refilled in answer to
// it are cleared here too.
void SearchDisplayController::searchBarCancelButtonClicked(SearchBar& bar) {
  setActive(false);
  if (searchDelegate_) searchDelegate_->searchBarCancelButtonClicked(bar);
}

std::shared_ptr<TableViewCell> SearchDisplayController::cellForRow(TableView& table, IndexPath path) {
  return cellForRow_ ? cellForRow_(table, path) : nullptr;
}

bool SearchDisplayController::canEditRow(TableView& table, IndexPath path) {
  // Without a block no row is editable.
  return canEditRow_ && canEditRow_(table, path);
}

void SearchDisplayController::commitEditing(TableView& table, TableEditingStyle style, IndexPath path) {
  // Only deletes are passed on; an insert is ignored even when a block is set.
  if (style == TableEditingStyle::remove && commitDelete_) commitDelete_(table, path);
}

Points SearchDisplayController::heightForRow(TableView& table, IndexPath path) {
  // -1 selects the table's own rowHeight.
  return heightForRow_ ? heightForRow_(table, path) : -1;
}

void SearchDisplayController::didSelectRow(TableView& table, IndexPath path) {
  if (didSelectRow_) didSelectRow_(table, path);
}

void SearchDisplayController::didDeselectRow(TableView& table, IndexPath path) {
  if (didDeselectRow_) didDeselectRow_(table, path);
}

}  // namespace qzv
