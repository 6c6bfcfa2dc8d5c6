/*
 * Feeds each text change from the search bar into the shared live search and puts the answer into
 * the results table. The bar callbacks also call the base class, so the platform's own handling
 * still runs. The screen supplies the list, the selector and the two hooks; without a list source
 * no search starts.
 */
#include "imadmin/EMSearchDisplayController.h"

#include "imadmin/BaseTableViewCell.h"
#include "platform/ui/view/TextField.h"

namespace qzv {

EMSearchDisplayController::EMSearchDisplayController(Application& app, SearchBar& bar, ViewController& contents)
    : SearchDisplayController(app, bar, contents), app_(app), alive_(std::make_shared<EMSearchDisplayController*>(this)) {}

void EMSearchDisplayController::setSearchSource(std::function<RealtimeSearchUtil::Items()> source,
                                                RealtimeSearchUtil::Selector selector) {
  source_ = std::move(source);
  selector_ = std::move(selector);
}

void EMSearchDisplayController::searchBarDidBeginEditing(SearchBar& bar) {
  SearchDisplayController::searchBarDidBeginEditing(bar);
  if (beganEditing_) beganEditing_();
}

void EMSearchDisplayController::searchBarTextDidChange(SearchBar& bar, const std::string& text) {
  SearchDisplayController::searchBarTextDidChange(bar, text);
  if (!source_) return;
  // The pending search gets only a weak reference, which expires with the display because alive_
  // is its one lasting owner.
  std::weak_ptr<EMSearchDisplayController*> alive = alive_;
  app_.shared<RealtimeSearchUtil>().realtimeSearchWithSource(
      source_(), text, selector_,
      RealtimeSearchUtil::deliverTo<EMSearchDisplayController*>(
          app_.loop(), alive, [](EMSearchDisplayController*& display, RealtimeSearchUtil::Items items) {
            // The results are replaced before the reload, since the rows are read from them, and
            // the hook then finds both up to date.
            display->resultsSource() = std::move(items);
            display->reloadResults();
            if (display->resultsApplied_) display->resultsApplied_();
          }));
}

void EMSearchDisplayController::searchBarSearchButtonClicked(SearchBar& bar) {
  SearchDisplayController::searchBarSearchButtonClicked(bar);
  bar.field().resignFirstResponder();
}

void EMSearchDisplayController::searchBarCancelButtonClicked(SearchBar& bar) {
  bar.setSearchText("");
  // Stopping after the text is emptied also covers a search which that change may have started.
  app_.shared<RealtimeSearchUtil>().realtimeSearchStop();
  bar.field().resignFirstResponder();
  SearchDisplayController::searchBarCancelButtonClicked(bar);
}

std::shared_ptr<TableViewCell> EMSearchDisplayController::cellForRow(TableView& table, IndexPath path) {
  if (auto cell = SearchDisplayController::cellForRow(table, path)) return cell;
  if (auto reused = table.dequeueReusableCell("ContactListCell")) return reused;
  return View::make<BaseTableViewCell>(app_, TableCellStyle::standard, "ContactListCell");
}

Points EMSearchDisplayController::heightForRow(TableView& table, IndexPath path) {
  Points height = SearchDisplayController::heightForRow(table, path);
  // A negative height counts as no answer from the base class, while 0 is kept as a real height.
  return height >= 0 ? height : defaultRowHeight;
}

}  // namespace qzv
