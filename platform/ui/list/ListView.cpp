/*
 * Places a list's items in lines and keeps cells only for those in view. Changes of line count,
 * direction or size post one reload to the main loop; reloadData() lets the hook fill the items,
 * computes all frames, then binds cells. Scrolling places nothing: it moves cells between live_
 * and the pools by class, relying on frames_ from the last placing. The header and footer turn
 * pulls, scrolling and touches into refresh and load-more callbacks, and their loading states hold
 * back repeated requests.
 */
#include "platform/ui/list/ListView.h"

#include "platform/core/Application.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/cell/CellClasses.h"
#include "platform/ui/layout/TemplateError.h"
#include "platform/ui/list/ListDefaults.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace qzv {

namespace {

// What placing the items found: the longest item along the flow and where the longest line ends.
struct Placed {
  Points longest = 0;
  Points extent = 0;
};

// Places `count` items into `Lines` lines of `breadth` each: an item goes
// into the first of the lines that end first, or below every line;
// `resolve(i)` gives the size of an item with a 0 on an axis. The line
// count is a constant so that the lines' ends stay in registers.
template <std::size_t Lines, class Resolve>
Placed placeInLines(const ListItems::Placement* items, std::size_t count, Rect* frames, bool horizontal, Points breadth,
                    Resolve&& resolve) {
  std::array<Points, Lines> ends{};
  Points longest = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const ListItems::Placement& item = items[i];
    // A size given in full skips resolve(), which may have to make a cell to measure it.
    Size size = item.size.width == 0 || item.size.height == 0 ? resolve(i) : item.size;
    Points along = horizontal ? size.width : size.height;
    longest = std::max(longest, along);
    Points start;
    std::size_t line = 0;
    if (item.rule == ListRule::acrossLines) {
      // Starts past the longest line and levels them all: with ends 50 and 70, an item of length
      // 20 starts at 70 and leaves both at 90.
      start = *std::max_element(ends.begin(), ends.end());
      ends.fill(start + along);
    } else {
      for (std::size_t other = 1; other < Lines; ++other) line = ends[other] < ends[line] ? other : line;
      start = ends[line];
      for (std::size_t other = 0; other < Lines; ++other) ends[other] = other == line ? start + along : ends[other];
    }
    Points offset = static_cast<Points>(line) * breadth;
    frames[i] = horizontal ? Rect{start, offset, size.width, size.height} : Rect{offset, start, size.width, size.height};
  }
  return {longest, *std::max_element(ends.begin(), ends.end())};
}

}  // namespace

ListView::ListView(Application& app) : app_(app) { declareClass("ListView"); }

// Posted reloads and the footer's touch action may outlive the list; they check this flag before
// using it.
ListView::~ListView() { *alive_ = false; }

void ListView::setLineCount(int lines) {
  // Keeps the count within the cases of placeItems() and above 0, as the breadth is divided by it.
  int clamped = std::clamp(lines, 1, maxLines);
  if (clamped == lines_) return;
  lines_ = clamped;
  postReload();
}

void ListView::setHorizontal(bool horizontal) {
  if (horizontal == horizontal_) return;
  horizontal_ = horizontal;
  postReload();
}

void ListView::applyBaseInsets() {
  // A list resting at its top stays at the top of the new range.
  bool atTop = contentOffset() == minimumOffset();
  setContentInset(app_.shared<ListDefaults>().baseInsets);
  if (atTop) setContentOffset(minimumOffset());
}

Points ListView::contentBreadth() const {
  EdgeInsets inset = contentInset();
  // Insets larger than the frame give a breadth of 0, not a negative one.
  if (horizontal_) return std::max<Points>(0, frame().height - inset.top - inset.bottom);
  return std::max<Points>(0, frame().width - inset.left - inset.right);
}

Points ListView::lineBreadth() const { return contentBreadth() / lines_; }

void ListView::setRows(CellClassName cellClass, const Json& records, Size size, ListRule rule) {
  // Records that are not an array empty the list.
  const std::size_t count = records.is_array() ? records.size() : 0;
  items_.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    // Holds its own copy of the record, because set() swaps the data out of the item.
    ListItem item{cellClass, records[i], size, rule, {}};
    items_.set(i, item);
  }
}

void ListView::setRows(CellClassName cellClass, const Json& records, Points height, ListRule rule) {
  // The width is the breadth at the time of this call, so the rows keep it until they are set
  // again. A breadth of 0 stays open and is resolved when the items are placed.
  setRows(cellClass, records, Size{lineBreadth(), height}, rule);
}

void ListView::setRows(const Json& records, const std::function<ListItem(const Json& record)>& row) {
  items_.resize(0);
  appendRows(records, row);
}

void ListView::appendRows(const Json& records, const std::function<ListItem(const Json& record)>& row,
                          std::size_t limit) {
  const std::size_t count = records.is_array() ? std::min(records.size(), limit) : 0;
  // New rows follow the present ones: with 10 items, 30 records and a limit of 20, the first 20
  // records become items 10 to 29.
  const std::size_t first = items_.size();
  items_.resize(first + count);
  for (std::size_t i = 0; i < count; ++i) setItem(first + i, row(records[i]));
}

void ListView::reloadData() {
  // Cleared first, so that a change made by the hook can post another reload, and so that a reload
  // already posted does nothing after a direct call.
  reloadPosted_ = false;
  // A hook may release the last outside reference to the list; this one holds it until the end.
  auto keepAlive = weak_from_this().lock();
  if (whileReloading_) whileReloading_(*this);
  placeItems();
  // The hook may have changed the data of items already in view, so their cells are bound again
  // too.
  updateVisibleCells(true);
  if (didReload_) didReload_(*this);
}

Size ListView::templateSizeOf(CellClassName cellClass) {
  auto known = templateSizes_.find(cellClass);
  if (known != templateSizes_.end()) return known->second;
  // A first cell of the class tells its template size, then waits in the pool.
  std::shared_ptr<TemplateCell> prototype = dequeue(cellClass);
  Size size = prototype->templateSize();
  pool_[cellClass].push_back(std::move(prototype));
  templateSizes_[cellClass] = size;
  return size;
}

Size ListView::resolvedSize(const ListItems::Placement& item, CellClassName cellClass, Points lineBreadth,
                            Points contentBreadth) {
  Size size = item.size;
  if ((size.width == 0 || size.height == 0) && !cellClass.empty()) {
    Size own = templateSizeOf(cellClass);
    if (size.width == 0) size.width = own.width;
    if (size.height == 0) size.height = own.height;
  }
  // Used when the template size leaves the axis across the flow open as well. With a content
  // breadth of 320 and two lines, a vertical list's item becomes 160 wide, or 320 when it spans
  // the lines.
  Points across = item.rule == ListRule::acrossLines ? contentBreadth : lineBreadth;
  if (horizontal_ && size.height == 0) size.height = across;
  if (!horizontal_ && size.width == 0) size.width = across;
  return size;
}

void ListView::placeItems() {
  const std::size_t count = items_.size();
  frames_.resize(count);
  const Points content = contentBreadth();
  const Points breadth = content / lines_;
  auto resolve = [&](std::size_t i) { return resolvedSize(items_.placement(i), items_.cellClass(i), breadth, content); };
  // These pointers are held during the whole pass, so nothing that resolve() calls may change the
  // number of items.
  const ListItems::Placement* items = items_.placements().data();
  Rect* frames = frames_.data();
  Placed placed;
  // Picks the instance compiled for the line count; the clamp in setLineCount() leaves only
  // maxLines for the default case.
  switch (lines_) {
    case 1: placed = placeInLines<1>(items, count, frames, horizontal_, breadth, resolve); break;
    case 2: placed = placeInLines<2>(items, count, frames, horizontal_, breadth, resolve); break;
    case 3: placed = placeInLines<3>(items, count, frames, horizontal_, breadth, resolve); break;
    default: placed = placeInLines<maxLines>(items, count, frames, horizontal_, breadth, resolve); break;
  }
  // updateVisibleCells() needs this to know how far before the view an item may start and still
  // reach into it.
  longestItem_ = placed.longest;
  itemsExtent_ = horizontal_ ? Size{placed.extent, content} : Size{content, placed.extent};
  updateContentSize();
  placeHeaderAndFooter();
}

void ListView::updateContentSize() {
  Size size = itemsExtent_;
  // Only a shown footer of a vertical list adds length; the header lies above the content's origin
  // and adds none.
  if (!horizontal_ && footerShown_ && footer_) size.height += footer_->height();
  setContentSize(size);
}

Rect ListView::itemFrame(std::size_t index) const { return index < frames_.size() ? frames_[index] : Rect{}; }

Rect ListView::cellFrame(std::size_t index) const {
  Rect slot = itemFrame(index);
  const EdgeInsets in = items_.insets(index);
  // A slot of 160 by 100 with insets of 10 on each side gives a cell of 140 by 80; insets larger
  // than the slot give a size of 0.
  return {slot.x + in.left, slot.y + in.top, std::max<Points>(0, slot.width - in.left - in.right),
          std::max<Points>(0, slot.height - in.top - in.bottom)};
}

Rect ListView::visibleRect() const {
  Point offset = contentOffset();
  return {offset.x, offset.y, frame().width, frame().height};
}

TemplateCell* ListView::cellAt(std::size_t index) const {
  auto it = live_.find(index);
  return it == live_.end() ? nullptr : it->second.cell.get();
}

std::vector<TemplateCell*> ListView::visibleCells() const {
  std::vector<TemplateCell*> cells;
  cells.reserve(live_.size());
  for (const auto& [index, live] : live_) cells.push_back(live.cell.get());
  return cells;
}

int ListView::pageIndex() const {
  Point offset = contentOffset();
  // Rounds to the nearest page: with a width of 320, an offset of 470 is page 1 and 490 is page 2.
  // A frame without breadth counts as page 0.
  if (horizontal_) return frame().width > 0 ? static_cast<int>(std::lround(offset.x / frame().width)) : 0;
  return frame().height > 0 ? static_cast<int>(std::lround(offset.y / frame().height)) : 0;
}

std::shared_ptr<TemplateCell> ListView::dequeue(CellClassName cellClass) {
  auto& pooled = pool_[cellClass];
  if (!pooled.empty()) {
    // Takes the cell returned last; a new one is made only when the pool of its class is empty.
    std::shared_ptr<TemplateCell> cell = std::move(pooled.back());
    pooled.pop_back();
    return cell;
  }
  std::shared_ptr<TemplateCell> cell = app_.shared<CellClasses>().make(cellClass.text());
  if (!cell) {
    std::string name(cellClass.text());
    throw TemplateError(name + ".xml", 0, "no cell class \"" + name + "\" for a list item");
  }
  return cell;
}

void ListView::moveCell(TemplateCell& cell, Rect to, bool animated) {
  if (cell.frame() == to) return;
  // Slides only in a window and with a positive duration; otherwise the frame changes at once.
  if (animated && animationSeconds_ > 0 && window()) {
    app_.shared<Animator>().run(
        Animation({.duration = seconds(animationSeconds_), .beginFromCurrentState = true}).frame(cell.shared(), to));
    return;
  }
  cell.setFrame(to);
}

// Matches the live cells to the items in view. With `rebind` false, as when scrolling, a cell that
// stays is left untouched; with true it also moves to its new frame and gets its data again.
void ListView::updateVisibleCells(bool rebind) {
  auto keepAlive = weak_from_this().lock();
  Rect visible = visibleRect();
  // Items start in order along the flow (each goes where a line ends first,
  // and the earliest end never moves back), so the ones in view lie between
  // the first that could still reach into it and the first that starts past it.
  auto start = [this](const Rect& r) { return horizontal_ ? r.x : r.y; };
  // With the view starting at 500 and a longest item of 200, the search begins at 300: an item
  // starting earlier ends before the view.
  Points from = (horizontal_ ? visible.x : visible.y) - longestItem_;
  Points to = horizontal_ ? visible.maxX() : visible.maxY();
  auto first = std::lower_bound(frames_.begin(), frames_.end(), from,
                                [&](const Rect& r, Points value) { return start(r) < value; });
  auto last = std::lower_bound(first, frames_.end(), to, [&](const Rect& r, Points value) { return start(r) < value; });
  std::vector<std::size_t> wanted;
  for (auto it = first; it != last; ++it) {
    auto i = static_cast<std::size_t>(it - frames_.begin());
    // Items are visited by rising index, which keeps `wanted` sorted for the binary search below.
    // Items without a class keep their space but get no cell.
    if (items_.placement(i).cellClass != 0 && it->intersects(visible)) wanted.push_back(i);
  }

  // Cells whose item left the view (or changed class) go back to their pool first.
  for (auto it = live_.begin(); it != live_.end();) {
    std::size_t index = it->first;
    // The bound is checked first, because a reload may have removed the item of a live cell.
    bool keep = index < items_.size() && items_.cellClass(index) == it->second.cellClass &&
                std::binary_search(wanted.begin(), wanted.end(), index);
    if (keep) {
      ++it;
      continue;
    }
    it->second.cell->removeFromSuperview();
    // Pooled before new cells are fetched, so a cell leaving at one end can serve an item entering
    // at the other.
    pool_[it->second.cellClass].push_back(std::move(it->second.cell));
    it = live_.erase(it);
  }

  for (std::size_t index : wanted) {
    auto found = live_.find(index);
    if (found != live_.end()) {
      if (!rebind) continue;
      TemplateCell& cell = *found->second.cell;
      moveCell(cell, cellFrame(index), true);
      cell.setData(items_.data(index));
      continue;
    }
    CellClassName cellClass = items_.cellClass(index);
    std::shared_ptr<TemplateCell> cell = dequeue(cellClass);
    cell->setFrame(cellFrame(index));
    insertSubview(cell, 0);
    // Recorded before the data is set, so cellAt() already finds the cell while it is being bound.
    live_[index] = Live{cellClass, cell};
    cell->setData(items_.data(index));
  }
}

void ListView::setHeaderFactory(HeaderFactory factory) {
  headerFactory_ = std::move(factory);
  // A header made by the earlier factory is dropped, and replaced at once only if shown; otherwise
  // the next call of header() makes it.
  if (header_) {
    header_->removeFromSuperview();
    header_.reset();
    if (headerShown_) header();
  }
}

void ListView::setFooterFactory(FooterFactory factory) {
  footerFactory_ = std::move(factory);
  if (footer_) {
    footer_->removeFromSuperview();
    footer_.reset();
    if (footerShown_) footer();
  }
}

RefreshHeader& ListView::header() {
  if (!header_) {
    header_ = headerFactory_ ? headerFactory_(app_) : TemplateCell::make<RefreshHeader>(app_);
    addSubview(header_);
    placeHeaderAndFooter();
  }
  return *header_;
}

LoadMoreFooter& ListView::footer() {
  if (!footer_) {
    footer_ = footerFactory_ ? footerFactory_(app_) : TemplateCell::make<LoadMoreFooter>(app_);
    std::weak_ptr<bool> alive = alive_;
    footer_->setTouchAction([this, alive] {
      if (auto on = alive.lock(); on && *on) requestLoadMore();
    });
    addSubview(footer_);
    // The content grows by the footer's height before the footer is placed at the end of the
    // items.
    updateContentSize();
    placeHeaderAndFooter();
  }
  return *footer_;
}

void ListView::showHeader(bool shown) {
  headerShown_ = shown;
  if (shown) header();
  if (!shown) setRefreshInset(false);
  placeHeaderAndFooter();
}

void ListView::showFooter(bool shown) {
  footerShown_ = shown;
  if (shown) footer();
  updateContentSize();
  placeHeaderAndFooter();
}

void ListView::placeHeaderAndFooter() {
  Points width = contentBreadth();
  if (header_) {
    Points height = header_->height();
    // Lies directly above the content: a header 60 high spans -60 to 0 and comes into view when
    // the list is pulled past its top.
    header_->setFrame({0, -height, horizontal_ ? 0 : width, height});
    header_->setHidden(!headerShown_ || horizontal_);
  }
  if (footer_) {
    footer_->setFrame({0, itemsExtent_.height, horizontal_ ? 0 : width, footer_->height()});
    footer_->setHidden(!footerShown_ || horizontal_);
  }
}

void ListView::endLoading() {
  endRefreshing();
  endLoadingMore();
}

void ListView::endRefreshing() {
  if (header_ && header_->isLoading()) header_->setState(RefreshState::normal, true);
  setRefreshInset(false);
}

void ListView::endLoadingMore() {
  if (footer_) footer_->setLoading(false, true);
}

void ListView::setRefreshInset(bool on) {
  // The flag makes repeated calls harmless: the header's height is added once and taken off once.
  if (on == refreshInset_ || !header_) return;
  refreshInset_ = on;
  EdgeInsets inset = contentInset();
  // Adjusts the present inset instead of replacing it: a top of 64 with a header 60 high becomes
  // 124 while refreshing, then 64 again.
  inset.top += on ? header_->height() : -header_->height();
  setContentInset(inset);
  // Without the extra inset the list may rest above its top, so it slides back, unless a drag is
  // still holding it.
  if (!on && contentOffset().y < minimumOffset().y && !isDragging())
    setContentOffset({contentOffset().x, minimumOffset().y}, true);
}

void ListView::trackPull() {
  if (!headerShown_ || horizontal_ || !header_ || header_->isLoading()) return;
  Points pulled = minimumOffset().y - contentOffset().y;
  // Pulling further than the header's height arms the refresh; moving back before release disarms
  // it.
  header_->setState(pulled > header_->height() ? RefreshState::pulling : RefreshState::normal, true);
}

void ListView::releasePull() {
  // Only an armed pull starts a refresh, so a release short of the header's height does nothing.
  if (!headerShown_ || !header_ || header_->state() != RefreshState::pulling) return;
  // Set before the inset and the callback, so that trackPull() leaves the state alone from here
  // on.
  header_->setState(RefreshState::loading, true);
  setRefreshInset(true);
  if (onRefresh_) onRefresh_(*this);
}

void ListView::loadMoreIfFooterInView() {
  if (!footerShown_ || !footer_ || horizontal_) return;
  if (footer_->frame().intersects(visibleRect())) requestLoadMore();
}

void ListView::requestLoadMore() {
  // Shared by the touch action and the end of a drag; a request under way or a footer with nothing
  // more stops both.
  if (!footerShown_ || !footer_ || !onLoadMore_ || footer_->isLoading() || !footer_->hasMore()) return;
  // Set before the callback, which may finish at once and call endLoadingMore(); the other order
  // would leave the footer loading.
  footer_->setLoading(true, true);
  onLoadMore_(*this);
}

void ListView::scrollEvent(ScrollEvent event) {
  switch (event) {
    case ScrollEvent::didScroll:
      updateVisibleCells(false);
      if (isDragging()) trackPull();
      break;
    case ScrollEvent::willBeginDragging:
      break;
    case ScrollEvent::didEndDragging:
      // Runs before the footer check and acts only on a pull that trackPull() armed during the
      // drag.
      releasePull();
      loadMoreIfFooterInView();
      break;
    case ScrollEvent::didEndScrolling:
      if (scrollingStopped_) scrollingStopped_(*this);
      break;
  }
}

void ListView::sizeChanged() { postReload(); }

void ListView::postReload() {
  // Several changes before the loop runs share one reload.
  if (reloadPosted_) return;
  reloadPosted_ = true;
  std::weak_ptr<bool> alive = alive_;
  app_.loop().post([this, alive] {
    // The flag is checked again because a direct reloadData() in the meantime has already done the
    // work.
    if (auto on = alive.lock(); on && *on && reloadPosted_) reloadData();
  });
}

void ListView::layoutSubviews() {
  ScrollView::layoutSubviews();
  placeHeaderAndFooter();
}

}  // namespace qzv
