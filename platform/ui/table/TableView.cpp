/*
 * Lays out sections and rows as plain numbers first, then makes cells only for rows crossing the
 * visible rectangle. measure() asks the data source and delegate for counts and heights and fills
 * sections_; updateVisibleRows, placeHeaders and placeIndex read the result, in that order, after
 * a reload or a resize, and again on scrolling without a new measure. Cells that leave wait in
 * reusable_ under their identifier until dequeueReusableCell hands them out. Selection is kept by
 * index path in selected_, not in the cells, so it outlasts them.
 */
#include "platform/ui/table/TableView.h"

#include "platform/core/Application.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/table/TableIndexBar.h"
#include "platform/ui/table/TableViewCell.h"
#include "platform/ui/view/Label.h"

#include <algorithm>

namespace qzv {

namespace {
constexpr Color kHeaderColor = Color::rgb(247, 247, 247);
constexpr Points kHeaderInset = 10;
}  // namespace

TableView::TableView(Application& app, TableStyle style) : app_(app), style_(style) {
  declareClass("TableView");
  setBackgroundColor(style == TableStyle::grouped ? Color::rgb(239, 239, 244) : Color::white(1));
}

TableView::~TableView() {
  // A cell held elsewhere can outlive the table; clearing its pointer keeps a later tap from
  // reaching a destroyed object.
  for (auto& [path, cell] : visible_) cell->setTable(nullptr);
}

void TableView::setTableHeaderView(std::shared_ptr<View> view) {
  if (tableHeader_) tableHeader_->removeFromSuperview();
  tableHeader_ = std::move(view);
  if (tableHeader_) addSubview(tableHeader_);
  // The header's height moves every section, so a loaded table is measured again. measure() uses
  // the height the view's frame already has, so set that before handing the view over.
  if (loaded_) reloadData();
}

void TableView::setTableFooterView(std::shared_ptr<View> view) {
  if (tableFooter_) tableFooter_->removeFromSuperview();
  tableFooter_ = std::move(view);
  if (tableFooter_) addSubview(tableFooter_);
  if (loaded_) reloadData();
}

void TableView::setSectionIndexColor(Color color) {
  indexColor_ = color;
  if (index_) index_->setTitleColor(color);
}

void TableView::setSectionIndexBackgroundColor(Color color) {
  indexBackground_ = color;
  if (index_) index_->setBackgroundColor(color);
}

TableIndexBar* TableView::indexBar() const { return index_ && !index_->isHidden() ? index_.get() : nullptr; }

int TableView::numberOfRows(int section) const {
  if (section < 0 || section >= numberOfSections()) return 0;
  return static_cast<int>(sections_[static_cast<std::size_t>(section)].rowTops.size());
}

int TableView::totalRows() const {
  int total = 0;
  for (const Section& section : sections_) total += static_cast<int>(section.rowTops.size());
  return total;
}

Rect TableView::visibleRect() const {
  Point offset = contentOffset();
  return {offset.x, offset.y, frame().width, frame().height};
}

Rect TableView::rectForRow(IndexPath path) const {
  if (path.row < 0 || path.row >= numberOfRows(path.section)) return {};
  const Section& section = sections_[static_cast<std::size_t>(path.section)];
  return {0, section.rowTops[static_cast<std::size_t>(path.row)], frame().width,
          section.rowHeights[static_cast<std::size_t>(path.row)]};
}

Rect TableView::rectForHeader(int section) const {
  if (section < 0 || section >= numberOfSections()) return {};
  const Section& s = sections_[static_cast<std::size_t>(section)];
  return {0, s.headerTop, frame().width, s.headerHeight};
}

// Stacks everything top to bottom in content coordinates. With 22-point headers, 44-point rows and
// no table header, a first section of two rows has its header at 0 and its rows at 22 and 66; the
// next header starts at 110.
void TableView::measure() {
  sections_.clear();
  indexTitles_.clear();
  Points y = tableHeader_ ? tableHeader_->frame().height : 0;
  if (tableHeader_) tableHeader_->setFrame({0, 0, frame().width, tableHeader_->frame().height});
  if (dataSource_) {
    int count = std::max(0, dataSource_->numberOfSections(*this));
    for (int s = 0; s < count; ++s) {
      Section section;
      section.title = dataSource_->titleForHeader(*this, s);
      // A negative height, or no delegate, means the default, and then only if the section has a
      // title or a header view. A height of 0 is kept and leaves the section without a header.
      Points header = delegate_ ? delegate_->heightForHeader(*this, s) : -1;
      if (header < 0) {
        bool hasHeader = !section.title.empty() || (delegate_ && delegate_->viewForHeader(*this, s));
        header = hasHeader ? headerHeight_ : 0;
      }
      section.headerTop = y;
      section.headerHeight = header;
      y += header;
      int rows = std::max(0, dataSource_->numberOfRows(*this, s));
      for (int r = 0; r < rows; ++r) {
        Points height = delegate_ ? delegate_->heightForRow(*this, {s, r}) : -1;
        if (height < 0) height = rowHeight_;
        section.rowTops.push_back(y);
        section.rowHeights.push_back(height);
        y += height;
      }
      sections_.push_back(std::move(section));
    }
    indexTitles_ = dataSource_->sectionIndexTitles(*this);
  }
  if (tableFooter_) {
    tableFooter_->setFrame({0, y, frame().width, tableFooter_->frame().height});
    y += tableFooter_->frame().height;
  }
  contentHeight_ = y;
  setContentSize({frame().width, contentHeight_});
}

void TableView::reloadData() {
  loaded_ = true;
  // Holds the table through the calls below, in case the data source or delegate releases its last
  // other owner.
  auto keepAlive = weak_from_this().lock();
  std::vector<IndexPath> shown;
  // recycle() erases from visible_, so the paths are copied before any cell goes.
  for (const auto& [path, cell] : visible_) shown.push_back(path);
  for (const IndexPath& path : shown) recycle(path);
  for (auto& [section, header] : headers_) header->removeFromSuperview();
  headers_.clear();
  measure();
  // Selections of rows that are gone are dropped.
  for (auto it = selected_.begin(); it != selected_.end();)
    it = it->row < numberOfRows(it->section) ? std::next(it) : selected_.erase(it);
  if (swiped_ && swiped_->row >= numberOfRows(swiped_->section)) swiped_.reset();
  updateVisibleRows(false);
  placeHeaders();
  placeIndex();
}

// Positions and heights stay as last measured, so a row whose height changed needs reloadData. The
// old cell is recycled first, which lets the data source dequeue that same one.
void TableView::reloadRows(const std::vector<IndexPath>& paths) {
  for (const IndexPath& path : paths) {
    if (!visible_.count(path)) continue;
    recycle(path);
    std::shared_ptr<TableViewCell> cell = makeCell(path);
    if (cell) visible_[path] = cell;
  }
}

// The paths are the rows' places before the removal, as visible_ still follows the old order. Each
// fading cell leaves visible_ first, so reloadData neither recycles nor moves it, and without a
// table its taps do nothing.
void TableView::deleteRows(const std::vector<IndexPath>& paths) {
  for (const IndexPath& path : paths) {
    auto it = visible_.find(path);
    if (it == visible_.end()) continue;
    std::shared_ptr<TableViewCell> cell = std::move(it->second);
    visible_.erase(it);
    cell->setTable(nullptr);
    std::weak_ptr<View> fading = cell;
    app_.shared<Animator>().run(Animation({.duration = seconds(fadeSeconds)}).alpha(cell, 0).onComplete([fading](bool) {
      if (auto view = fading.lock()) view->removeFromSuperview();
    }));
  }
  reloadData();
}

// Here the paths are the rows' places after the insertion: the reload comes first, and only rows
// that landed in view have a cell to fade in.
void TableView::insertRows(const std::vector<IndexPath>& paths) {
  reloadData();
  for (const IndexPath& path : paths)
    if (TableViewCell* cell = cellForRow(path)) {
      cell->setAlpha(0);
      app_.shared<Animator>().run(Animation({.duration = seconds(fadeSeconds)}).alpha(cell->shared(), 1));
    }
}

std::shared_ptr<TableViewCell> TableView::dequeueReusableCell(const std::string& identifier) {
  auto it = reusable_.find(identifier);
  if (it == reusable_.end() || it->second.empty()) return nullptr;
  std::shared_ptr<TableViewCell> cell = std::move(it->second.back());
  it->second.pop_back();
  cell->prepareForReuse();
  return cell;
}

void TableView::recycle(const IndexPath& path) {
  auto it = visible_.find(path);
  if (it == visible_.end()) return;
  // Taken out before the entry is erased, so the cell lives until it is filed for reuse. One with
  // an empty identifier is not kept.
  std::shared_ptr<TableViewCell> cell = std::move(it->second);
  visible_.erase(it);
  cell->removeFromSuperview();
  cell->setTable(nullptr);
  if (!cell->reuseIdentifier().empty()) reusable_[cell->reuseIdentifier()].push_back(std::move(cell));
}

bool TableView::canDelete(IndexPath path) {
  if (!dataSource_ || !dataSource_->canEditRow(*this, path)) return false;
  return !delegate_ || delegate_->editingStyle(*this, path) == TableEditingStyle::remove;
}

// Brings a cell in line with the table's state, which a reused cell has lost. When editing without
// multiple selection, every deletable row shows its button; otherwise only the swiped row does.
void TableView::applySelection(TableViewCell& cell, IndexPath path) {
  cell.setSelected(selected_.count(path) != 0, false);
  bool deleting = (editing_ && !multipleWhileEditing_) || (swiped_ && *swiped_ == path);
  cell.showDelete(deleting && canDelete(path));
}

std::shared_ptr<TableViewCell> TableView::makeCell(IndexPath path) {
  std::shared_ptr<TableViewCell> cell = dataSource_->cellForRow(*this, path);
  if (!cell) return nullptr;
  cell->setTable(this);
  cell->setFrame(rectForRow(path));
  applySelection(*cell, path);
  // At index 0 a new cell lies behind the headers and the index bar already in place.
  insertSubview(cell, 0);
  return cell;
}

void TableView::updateVisibleRows(bool refill) {
  if (!dataSource_) return;
  Rect visible = visibleRect();
  std::set<IndexPath> wanted;
  for (int s = 0; s < numberOfSections(); ++s) {
    const Section& section = sections_[static_cast<std::size_t>(s)];
    // Row tops rise, so a binary search finds the first one past the visible top, and one step
    // back is the row crossing it. With tops 22, 66 and 110 and the visible top at 70, the search
    // stops at 110 and the walk starts at the row at 66.
    auto first = std::upper_bound(section.rowTops.begin(), section.rowTops.end(), visible.y);
    std::size_t row = first == section.rowTops.begin() ? 0 : static_cast<std::size_t>(first - section.rowTops.begin()) - 1;
    for (; row < section.rowTops.size() && section.rowTops[row] < visible.maxY(); ++row)
      if (section.rowTops[row] + section.rowHeights[row] > visible.y) wanted.insert({s, static_cast<int>(row)});
  }
  std::vector<IndexPath> gone;
  for (const auto& [path, cell] : visible_)
    if (refill || !wanted.count(path)) gone.push_back(path);
  // Recycling comes before making, so the cells of rows that left can serve the rows that arrive.
  // A row whose cell comes back null stays out of visible_ and is asked for again on the next
  // pass.
  for (const IndexPath& path : gone) recycle(path);
  for (const IndexPath& path : wanted)
    if (!visible_.count(path))
      if (std::shared_ptr<TableViewCell> cell = makeCell(path)) visible_[path] = std::move(cell);
}

void TableView::placeHeaders() {
  Points top = contentOffset().y + contentInset().top;
  for (int s = 0; s < numberOfSections(); ++s) {
    const Section& section = sections_[static_cast<std::size_t>(s)];
    if (section.headerHeight <= 0) continue;
    auto& header = headers_[s];
    if (!header) {
      header = delegate_ ? delegate_->viewForHeader(*this, s) : nullptr;
      if (!header) {
        auto label = View::make<Label>();
        label->setText(section.title);
        label->mutableStyle().font = Font{"", 14, true};
        label->setBackgroundColor(kHeaderColor);
        label->setId("sectionHeader" + std::to_string(s));
        header = label;
      }
      addSubview(header);
    }
    Points y = section.headerTop;
    if (style_ == TableStyle::plain) {
      // A plain table keeps the header of the rows passing the top pinned there.
      Points sectionEnd = section.rowTops.empty() ? y + section.headerHeight
                                                  : section.rowTops.back() + section.rowHeights.back();
      // The pinned header stops where its section ends. With a header at 0, 22 high, and rows
      // ending at 110, a top of 100 gives 88, so the next header at 110 seems to push it out. The
      // inner max keeps the clamp's upper bound from falling below its lower one.
      y = std::clamp(top, section.headerTop, std::max(section.headerTop, sectionEnd - section.headerHeight));
    }
    Points inset = dynamic_cast<Label*>(header.get()) ? kHeaderInset : 0;
    header->setFrame({inset, y, frame().width - inset, section.headerHeight});
    bringSubviewToFront(*header);
  }
}

void TableView::placeIndex() {
  bool show = !indexTitles_.empty() && totalRows() >= indexMinimumRows_;
  if (!show) {
    if (index_) index_->setHidden(true);
    return;
  }
  if (!index_) {
    index_ = View::make<TableIndexBar>(guarded([this](int index) { jumpToIndexTitle(index); }));
    if (indexColor_) index_->setTitleColor(*indexColor_);
    index_->setBackgroundColor(indexBackground_);
    addSubview(index_);
  }
  if (index_->titles() != indexTitles_) index_->setTitles(indexTitles_);
  index_->setHidden(false);
  EdgeInsets inset = contentInset();
  // The bar is a subview of the scrolling content, so it is moved by the offset on each scroll to
  // appear still.
  index_->setFrame({frame().width - TableIndexBar::width, contentOffset().y + inset.top, TableIndexBar::width,
                    std::max<Points>(0, frame().height - inset.top - inset.bottom)});
  bringSubviewToFront(*index_);
}

void TableView::jumpToIndexTitle(int index) {
  if (!dataSource_ || index < 0 || index >= static_cast<int>(indexTitles_.size())) return;
  int section = dataSource_->sectionForIndexTitle(*this, indexTitles_[static_cast<std::size_t>(index)], index);
  if (section < 0 || section >= numberOfSections()) return;
  Point maximum = maximumOffset();
  Points y = std::min(rectForHeader(section).y - contentInset().top, maximum.y);
  // The lower limit is applied last, so it wins when the content is too short to scroll.
  setContentOffset({contentOffset().x, std::max(y, minimumOffset().y)});
}

TableViewCell* TableView::cellForRow(IndexPath path) const {
  auto it = visible_.find(path);
  return it == visible_.end() ? nullptr : it->second.get();
}

std::optional<IndexPath> TableView::indexPathForCell(const TableViewCell& cell) const {
  for (const auto& [path, shown] : visible_)
    if (shown.get() == &cell) return path;
  return std::nullopt;
}

std::vector<TableViewCell*> TableView::visibleCells() const {
  std::vector<TableViewCell*> cells;
  for (const auto& [path, cell] : visible_) cells.push_back(cell.get());
  return cells;
}

// Positions refer to the part of the frame the insets leave free. With a 568-point frame and only
// a top inset of 64, that part is 504 high, and a 44-point row at 1000 is centred at offset 1000 +
// 22 - 64 - 252 = 706. The none case moves only if the row sticks out, and just far enough.
void TableView::scrollToRow(IndexPath path, TableScrollPosition position, bool animated) {
  Rect row = rectForRow(path);
  if (row.height <= 0 && row.width <= 0) return;
  EdgeInsets inset = contentInset();
  Points visibleHeight = frame().height - inset.top - inset.bottom;
  Points y = contentOffset().y;
  switch (position) {
    case TableScrollPosition::top: y = row.y - inset.top; break;
    case TableScrollPosition::middle: y = row.y + row.height / 2 - inset.top - visibleHeight / 2; break;
    case TableScrollPosition::bottom: y = row.maxY() - inset.top - visibleHeight; break;
    case TableScrollPosition::none:
      if (row.y < y + inset.top) y = row.y - inset.top;
      else if (row.maxY() > y + inset.top + visibleHeight) y = row.maxY() - inset.top - visibleHeight;
      break;
  }
  y = std::clamp(y, minimumOffset().y, maximumOffset().y);
  setContentOffset({contentOffset().x, y}, animated);
}

void TableView::scrollToBottom(bool animated) { setContentOffset({contentOffset().x, maximumOffset().y}, animated); }

// Changes the selection without telling the delegate; cellTapped does the telling. Outside
// multiple-selection editing the old selection is cleared first.
void TableView::selectRow(IndexPath path, bool, TableScrollPosition position) {
  if (path.row < 0 || path.row >= numberOfRows(path.section)) return;
  if (!(editing_ && multipleWhileEditing_)) {
    for (const IndexPath& old : selected_)
      if (TableViewCell* cell = cellForRow(old)) cell->setSelected(false, false);
    selected_.clear();
  }
  selected_.insert(path);
  if (TableViewCell* cell = cellForRow(path)) cell->setSelected(true, false);
  if (position != TableScrollPosition::none) scrollToRow(path, position, false);
}

void TableView::deselectRow(IndexPath path, bool) {
  selected_.erase(path);
  if (TableViewCell* cell = cellForRow(path)) cell->setSelected(false, false);
}

std::optional<IndexPath> TableView::indexPathForSelectedRow() const {
  if (selected_.empty()) return std::nullopt;
  return *selected_.begin();
}

std::vector<IndexPath> TableView::indexPathsForSelectedRows() const { return {selected_.begin(), selected_.end()}; }

void TableView::setEditing(bool editing, bool) {
  editing_ = editing;
  // Forgotten before applySelection runs, so the buttons follow the new mode and not an earlier
  // swipe.
  swiped_.reset();
  if (!editing && multipleWhileEditing_) selected_.clear();
  for (const auto& [path, cell] : visible_) applySelection(*cell, path);
}

void TableView::cellTapped(TableViewCell& cell) {
  std::optional<IndexPath> path = indexPathForCell(cell);
  if (!path || !allowsSelection_) return;
  auto keepAlive = weak_from_this().lock();
  // With a delete button open on a swiped row, a tap on another row only closes it and selects
  // nothing.
  if (swiped_) {
    std::optional<IndexPath> open = swiped_;
    swiped_.reset();
    if (TableViewCell* shown = cellForRow(*open)) applySelection(*shown, *open);
    return;
  }
  if (editing_ && multipleWhileEditing_ && selected_.count(*path)) {
    deselectRow(*path, false);
    if (delegate_) delegate_->didDeselectRow(*this, *path);
    return;
  }
  // Copied because selectRow clears the set. The delegate hears of each row given up, then of the
  // new one; tapping the selected row again reports only didSelectRow.
  std::vector<IndexPath> before(selected_.begin(), selected_.end());
  selectRow(*path, false);
  if (delegate_ && !(editing_ && multipleWhileEditing_))
    for (const IndexPath& old : before)
      if (old != *path) delegate_->didDeselectRow(*this, old);
  if (delegate_) delegate_->didSelectRow(*this, *path);
}

// A swipe either way first closes the open row, so at most one swiped row shows its button. While
// editing, the mode decides the buttons and swipes are ignored.
void TableView::cellSwiped(TableViewCell& cell, bool left) {
  std::optional<IndexPath> path = indexPathForCell(cell);
  if (!path || editing_) return;
  std::optional<IndexPath> open = swiped_;
  swiped_.reset();
  if (open)
    if (TableViewCell* shown = cellForRow(*open)) applySelection(*shown, *open);
  if (left && canDelete(*path)) {
    swiped_ = path;
    applySelection(cell, *path);
  }
}

void TableView::cellDeleteTapped(TableViewCell& cell) {
  std::optional<IndexPath> path = indexPathForCell(cell);
  if (!path || !dataSource_) return;
  auto keepAlive = weak_from_this().lock();
  // After the delete this path names the row that followed, so a reload would otherwise open that
  // row's button.
  swiped_.reset();
  dataSource_->commitEditing(*this, TableEditingStyle::remove, *path);
}

void TableView::scrollEvent(ScrollEvent event) {
  if (event == ScrollEvent::didScroll) {
    // The order fixes the stacking: headers come in front of the cells, then the index in front of
    // the headers. The delegate runs last and finds the rows already in place.
    updateVisibleRows(false);
    placeHeaders();
    placeIndex();
    if (delegate_) delegate_->didScroll(*this);
  } else if (event == ScrollEvent::didEndDragging) {
    if (delegate_) delegate_->didEndDragging(*this);
  }
}

void TableView::sizeChanged() {
  if (!loaded_) return;
  // Row frames span the table's width and the delegate's heights may depend on it, so everything
  // is measured again. Cells that stay in view are only given new frames.
  measure();
  for (auto& [path, cell] : visible_) cell->setFrame(rectForRow(path));
  updateVisibleRows(false);
  placeHeaders();
  placeIndex();
}

void TableView::layoutSubviews() {
  ScrollView::layoutSubviews();
  // Without a height no row would be in view, so the first load waits for a size as well as a data
  // source. An earlier reloadData call counts as that load.
  if (!loaded_ && dataSource_ && frame().height > 0) reloadData();
}

}  // namespace qzv
