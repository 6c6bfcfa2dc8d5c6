// The search display of the instant-messaging lists: the platform's display
// whose results table shows resultsSource() through the screen's blocks,
// with plain "ContactListCell" rows 50 points high that cannot be edited
// where the screen gives no block, and every row in editingStyle(). It runs
// the live search itself: each change of the text searches the list the
// screen hands over with the screen's collation selector (RealtimeSearchUtil)
// and, back on the main loop, replaces the results and reloads them; the
// search key only dismisses the keyboard; cancel empties the text, stops the
// live search and dismisses the keyboard. A result that arrives after the
// display is gone is dropped.
//
// Owned by its screen, which outlives it. Main-loop thread only.
#pragma once

#include "imadmin/RealtimeSearchUtil.h"
#include "platform/ui/table/SearchDisplayController.h"

#include <functional>
#include <memory>

namespace qzv {

class EMSearchDisplayController : public SearchDisplayController {
 public:
  static constexpr Points defaultRowHeight = 50;

  EMSearchDisplayController(Application& app, SearchBar& bar, ViewController& contents);

  TableEditingStyle editingStyle() const { return editingStyle_; }
  void setEditingStyle(TableEditingStyle style) { editingStyle_ = style; }

  // The list searched at each change (a snapshot is taken then) and how an
  // item answers with its text.
  void setSearchSource(std::function<RealtimeSearchUtil::Items()> source, RealtimeSearchUtil::Selector selector);
  // Runs after each result list was applied and the results reloaded.
  void setResultsApplied(std::function<void()> applied) { resultsApplied_ = std::move(applied); }
  // Runs when the bar begins editing, after the results table is shown.
  void setBeganEditing(std::function<void()> began) { beganEditing_ = std::move(began); }

  void searchBarDidBeginEditing(SearchBar& bar) override;
  void searchBarTextDidChange(SearchBar& bar, const std::string& text) override;
  void searchBarSearchButtonClicked(SearchBar& bar) override;
  void searchBarCancelButtonClicked(SearchBar& bar) override;

  std::shared_ptr<TableViewCell> cellForRow(TableView& table, IndexPath path) override;
  Points heightForRow(TableView& table, IndexPath path) override;
  TableEditingStyle editingStyle(TableView&, IndexPath) override { return editingStyle_; }

 private:
  Application& app_;
  TableEditingStyle editingStyle_ = TableEditingStyle::remove;
  std::function<RealtimeSearchUtil::Items()> source_;
  RealtimeSearchUtil::Selector selector_;
  std::function<void()> resultsApplied_;
  std::function<void()> beganEditing_;
  // Results reach the display only while this lives.
  std::shared_ptr<EMSearchDisplayController*> alive_;
};

}  // namespace qzv
