// A scrolling table of rows in sections for the plain screens that are not
// boards: each section has an optional header (a title or a view of the
// screen's own, pinned to the top while its rows pass in a plain table) and
// rows whose cells the data source makes, reusing the cells that scrolled
// out (dequeueReusableCell); a side index jumps to a section; a table
// header and footer view sit above and below the rows. A tap selects a row
// (in editing mode with multiple selection it toggles a check); rows the
// data source lets be edited show a delete button after a swipe to the left
// or while editing, and its tap commits the delete. Only the rows in view
// have cells. The first layout with a data source loads the rows.
//
//   table->setDataSource(this);
//   table->setDelegate(this);
//   table->reloadData();
//
// Owned by its superview (the screen's view). Main-loop thread only.
#pragma once

#include "platform/ui/table/IndexPath.h"
#include "platform/ui/table/TableDataSource.h"
#include "platform/ui/table/TableDelegate.h"
#include "platform/ui/view/ScrollView.h"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace qzv {

class Application;
class Label;
class TableIndexBar;
class TableViewCell;

enum class TableStyle { plain, grouped };
enum class TableScrollPosition { none, top, middle, bottom };

class TableView : public ScrollView {
 public:
  static constexpr Points defaultRowHeight = 44;
  static constexpr Points defaultHeaderHeight = 22;
  static constexpr double fadeSeconds = 0.25;

  TableView(Application& app, TableStyle style = TableStyle::plain);
  ~TableView() override;

  TableStyle tableStyle() const { return style_; }
  void setDataSource(TableDataSource* source) { dataSource_ = source; }
  void setDelegate(TableDelegate* delegate) { delegate_ = delegate; }
  TableDataSource* dataSource() const { return dataSource_; }
  TableDelegate* delegate() const { return delegate_; }

  Points rowHeight() const { return rowHeight_; }
  void setRowHeight(Points height) { rowHeight_ = height; }
  Points sectionHeaderHeight() const { return headerHeight_; }
  void setSectionHeaderHeight(Points height) { headerHeight_ = height; }

  // Views above the first section and below the last (null: none).
  void setTableHeaderView(std::shared_ptr<View> view);
  void setTableFooterView(std::shared_ptr<View> view);
  View* tableHeaderView() const { return tableHeader_.get(); }
  View* tableFooterView() const { return tableFooter_.get(); }

  // --- the side index
  void setSectionIndexColor(Color color);
  void setSectionIndexBackgroundColor(Color color);
  // The index shows only when the table has at least this many rows.
  void setSectionIndexMinimumDisplayRowCount(int rows) { indexMinimumRows_ = rows; }
  // The index bar, or null while the table shows none.
  TableIndexBar* indexBar() const;
  // Jumps to the section of index title `index` (what touching the index does).
  void jumpToIndexTitle(int index);

  // --- rows
  // Asks the data source for everything again and redraws.
  void reloadData();
  // Asks for the cells of these rows again.
  void reloadRows(const std::vector<IndexPath>& paths);
  // The data source already removed (or added) these rows: the removed
  // cells fade out, the rest moves into place.
  void deleteRows(const std::vector<IndexPath>& paths);
  void insertRows(const std::vector<IndexPath>& paths);
  int numberOfSections() const { return static_cast<int>(sections_.size()); }
  int numberOfRows(int section) const;
  // A waiting cell of `identifier`, prepared for reuse, or null.
  std::shared_ptr<TableViewCell> dequeueReusableCell(const std::string& identifier);
  // The cell of a row in view, or null.
  TableViewCell* cellForRow(IndexPath path) const;
  std::optional<IndexPath> indexPathForCell(const TableViewCell& cell) const;
  std::vector<TableViewCell*> visibleCells() const;
  // The row's frame in content coordinates (empty when there is no such row).
  Rect rectForRow(IndexPath path) const;
  Rect rectForHeader(int section) const;
  void scrollToRow(IndexPath path, TableScrollPosition position, bool animated);
  void scrollToBottom(bool animated);

  // --- selection
  void selectRow(IndexPath path, bool animated, TableScrollPosition position = TableScrollPosition::none);
  void deselectRow(IndexPath path, bool animated);
  std::optional<IndexPath> indexPathForSelectedRow() const;
  std::vector<IndexPath> indexPathsForSelectedRows() const;
  void setAllowsSelection(bool allows) { allowsSelection_ = allows; }
  void setAllowsMultipleSelectionDuringEditing(bool allows) { multipleWhileEditing_ = allows; }

  // --- editing
  bool isEditing() const { return editing_; }
  void setEditing(bool editing, bool animated = false);

  // --- from the cells
  // A tap on a cell: selects, toggles or deselects as the mode says, and tells the delegate.
  void cellTapped(TableViewCell& cell);
  // A left swipe on a row shows its delete button when it can be deleted.
  void cellSwiped(TableViewCell& cell, bool left);
  void cellDeleteTapped(TableViewCell& cell);

  void layoutSubviews() override;

 protected:
  void scrollEvent(ScrollEvent event) override;
  void sizeChanged() override;

 private:
  struct Section {
    Points headerTop = 0;
    Points headerHeight = 0;
    std::string title;
    std::vector<Points> rowTops;
    std::vector<Points> rowHeights;
  };

  void measure();
  void updateVisibleRows(bool refill);
  void placeHeaders();
  void placeIndex();
  void recycle(const IndexPath& path);
  std::shared_ptr<TableViewCell> makeCell(IndexPath path);
  void applySelection(TableViewCell& cell, IndexPath path);
  Rect visibleRect() const;
  bool canDelete(IndexPath path);
  int totalRows() const;

  Application& app_;
  TableStyle style_;
  TableDataSource* dataSource_ = nullptr;
  TableDelegate* delegate_ = nullptr;
  Points rowHeight_ = defaultRowHeight;
  Points headerHeight_ = defaultHeaderHeight;
  std::shared_ptr<View> tableHeader_;
  std::shared_ptr<View> tableFooter_;
  std::vector<Section> sections_;
  Points contentHeight_ = 0;
  std::map<IndexPath, std::shared_ptr<TableViewCell>> visible_;
  std::map<std::string, std::vector<std::shared_ptr<TableViewCell>>> reusable_;
  std::map<int, std::shared_ptr<View>> headers_;
  std::shared_ptr<TableIndexBar> index_;
  std::vector<std::string> indexTitles_;
  int indexMinimumRows_ = 0;
  std::optional<Color> indexColor_;
  std::optional<Color> indexBackground_;
  std::set<IndexPath> selected_;
  bool allowsSelection_ = true;
  bool multipleWhileEditing_ = false;
  bool editing_ = false;
  std::optional<IndexPath> swiped_;
  bool loaded_ = false;
};

}  // namespace qzv
