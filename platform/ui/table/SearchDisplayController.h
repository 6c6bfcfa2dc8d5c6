// A search display over a screen's table: while its search bar is edited
// it lays its own results table over the screen (under the bar), filled
// from resultsSource() through the screen's blocks; cancelling the search
// removes it. The screen's search-bar delegate still hears every bar
// callback (live search refills resultsSource() and calls reloadResults()).
//
//   display = std::make_unique<SearchDisplayController>(app, *searchBar, *this);
//   display->setCellForRow([this](TableView& t, IndexPath p) { ... });
//   display->setDidSelectRow([this](TableView&, IndexPath p) { ... });
//
// Owned by its screen, which outlives it; main-loop thread only.
#pragma once

#include "platform/ui/table/SearchBar.h"
#include "platform/ui/table/TableView.h"

#include <any>
#include <functional>
#include <memory>
#include <vector>

namespace qzv {

class Application;
class ViewController;

class SearchDisplayController : public SearchBarDelegate, public TableDataSource, public TableDelegate {
 public:
  using CellBlock = std::function<std::shared_ptr<TableViewCell>(TableView&, IndexPath)>;
  using PathBlock = std::function<void(TableView&, IndexPath)>;

  SearchDisplayController(Application& app, SearchBar& bar, ViewController& contents);
  ~SearchDisplayController() override;
  SearchDisplayController(const SearchDisplayController&) = delete;
  SearchDisplayController& operator=(const SearchDisplayController&) = delete;

  SearchBar& searchBar() const { return bar_; }
  TableView& searchResultsTableView() const { return *results_; }
  std::vector<std::any>& resultsSource() { return source_; }
  // Redraws the results table from resultsSource().
  void reloadResults() { results_->reloadData(); }

  bool isActive() const { return active_; }
  // Shows (or removes) the results table; inactive also empties the results.
  void setActive(bool active);

  void setSearchDelegate(SearchBarDelegate* delegate) { searchDelegate_ = delegate; }
  void setCellForRow(CellBlock block) { cellForRow_ = std::move(block); }
  void setCanEditRow(std::function<bool(TableView&, IndexPath)> block) { canEditRow_ = std::move(block); }
  void setHeightForRow(std::function<Points(TableView&, IndexPath)> block) { heightForRow_ = std::move(block); }
  void setDidSelectRow(PathBlock block) { didSelectRow_ = std::move(block); }
  void setDidDeselectRow(PathBlock block) { didDeselectRow_ = std::move(block); }
  void setCommitDelete(PathBlock block) { commitDelete_ = std::move(block); }

  // --- the bar's delegate
  void searchBarDidBeginEditing(SearchBar& bar) override;
  void searchBarDidEndEditing(SearchBar& bar) override;
  void searchBarTextDidChange(SearchBar& bar, const std::string& text) override;
  void searchBarSearchButtonClicked(SearchBar& bar) override;
  void searchBarCancelButtonClicked(SearchBar& bar) override;

  // --- the results table's data source and delegate
  int numberOfRows(TableView&, int) override { return static_cast<int>(source_.size()); }
  std::shared_ptr<TableViewCell> cellForRow(TableView& table, IndexPath path) override;
  bool canEditRow(TableView& table, IndexPath path) override;
  void commitEditing(TableView& table, TableEditingStyle style, IndexPath path) override;
  Points heightForRow(TableView& table, IndexPath path) override;
  void didSelectRow(TableView& table, IndexPath path) override;
  void didDeselectRow(TableView& table, IndexPath path) override;

 private:
  void placeResults();

  SearchBar& bar_;
  ViewController& contents_;
  std::shared_ptr<TableView> results_;
  std::vector<std::any> source_;
  bool active_ = false;
  SearchBarDelegate* searchDelegate_ = nullptr;
  CellBlock cellForRow_;
  std::function<bool(TableView&, IndexPath)> canEditRow_;
  std::function<Points(TableView&, IndexPath)> heightForRow_;
  PathBlock didSelectRow_;
  PathBlock didDeselectRow_;
  PathBlock commitDelete_;
};

}  // namespace qzv
