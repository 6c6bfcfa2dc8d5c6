// A scrolling list of template cells in 1 to 4 lines: columns of a
// vertical list, rows of a horizontal one. A board describes the items in
// its reload hook (per item: cell class, data, size, placement rule, see
// ListItem); the list places them, line by line, and keeps a cell alive
// only for the items inside its visible bounds: cells that scroll out go
// to a pool of their class and are bound to the next item of that class
// that scrolls in (setData again, so rows scrolled back show their data
// afresh). A signal from a cell bubbles through the list to the board with
// the cell as its source.
//
//   list->setLineCount(2);
//   list->setAnimationSeconds(0.25);
//   list->applyBaseInsets();
//   list->whileReloading([this](ListView& l) { l.setRows("GoodsCell_iPhone", goods, 200); });
//   list->reloadData();
//
// Pull to refresh and load more: a vertical list shows a RefreshHeader
// above its content and a LoadMoreFooter after it once shown
// (showHeader, showFooter). Dragged beyond the header's height the header
// is pulling; let go there, it is loading, stays in view and the refresh
// hook runs. A tap on the footer, or a drag that ends with the footer in
// view, sets the footer loading and runs the load-more hook, unless it is
// already loading or has no more. The board ends both with endLoading()
// when its reply arrives. Without a class of its own the list uses the
// plain RefreshHeader and LoadMoreFooter.
//
// A list also reloads itself on the loop shortly after its size changes.
// Paging lists (setPagingEnabled) move a page of their own size at a time;
// pageIndex() tells the page. The "scrolling stopped" hook runs when the
// content comes to rest after a drag or an animated scroll.
//
// Owned by its superview (a board's template element "list", or
// View::make<ListView>(app)). Main-loop thread only.
#pragma once

#include "platform/ui/list/ListItems.h"
#include "platform/ui/view/ScrollView.h"

#include <cstddef>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace qzv {

class Application;
class LoadMoreFooter;
class RefreshHeader;
class TemplateCell;

class ListView : public ScrollView {
 public:
  using Hook = std::function<void(ListView&)>;
  using HeaderFactory = std::function<std::shared_ptr<RefreshHeader>(Application&)>;
  using FooterFactory = std::function<std::shared_ptr<LoadMoreFooter>(Application&)>;
  static constexpr int maxLines = 4;

  explicit ListView(Application& app);
  ~ListView() override;

  // --- shape
  int lineCount() const { return lines_; }
  // Columns (vertical) or rows (horizontal), clamped to 1..4.
  void setLineCount(int lines);
  bool isHorizontal() const { return horizontal_; }
  void setHorizontal(bool horizontal);
  // The breadth of one line: the width of a column, or the height of a row.
  Points lineBreadth() const;
  // How long cells slide to their new places when a reload moves them; 0: at once.
  double animationSeconds() const { return animationSeconds_; }
  void setAnimationSeconds(double seconds) { animationSeconds_ = seconds; }
  // Gives the list the client-wide base insets of lists (ListDefaults); a
  // list resting at its top moves to the top of the new range.
  void applyBaseInsets();

  // --- items, set in the reload hook
  std::size_t total() const { return items_.size(); }
  // Keeps the first `count` items, adding empty ones.
  void setTotal(std::size_t count) { items_.resize(count); }
  // Item `index` (its data valid until the next reload); throws
  // std::out_of_range unless index < total().
  ListItemView item(std::size_t index) const { return items_.item(index); }
  // Sets item `index`, growing the total when needed.
  void setItem(std::size_t index, ListItem item) { items_.set(index, item); }
  // Makes the items the rows of `records`, one per entry of the array
  // (anything else gives none): item i shows records[i] in a `cellClass`
  // cell of `size` (see ListItem) placed by `rule`.
  void setRows(CellClassName cellClass, const Json& records, Size size, ListRule rule = ListRule::shortestLine);
  // The same, each row a line broad and `height` high (0: the template's).
  void setRows(CellClassName cellClass, const Json& records, Points height,
               ListRule rule = ListRule::shortestLine);
  // One item per entry of `records` (an array; anything else gives none),
  // as `row` describes it.
  void setRows(const Json& records, const std::function<ListItem(const Json& record)>& row);
  // After the items set so far (a header, say), one item per entry of
  // `records` (an array; anything else adds none), at most `limit`, as
  // `row` describes it.
  void appendRows(const Json& records, const std::function<ListItem(const Json& record)>& row,
                  std::size_t limit = std::numeric_limits<std::size_t>::max());

  // --- hooks
  // While the list reloads: set the total and every item.
  void whileReloading(Hook hook) { whileReloading_ = std::move(hook); }
  // After a reload placed the items.
  void didReload(Hook hook) { didReload_ = std::move(hook); }
  // When the content comes to rest after a drag or an animated scroll.
  void scrollingStopped(Hook hook) { scrollingStopped_ = std::move(hook); }
  // The person pulled the header and let go: the header is loading.
  void onRefresh(Hook hook) { onRefresh_ = std::move(hook); }
  // The person asked for the next page: the footer is loading.
  void onLoadMore(Hook hook) { onLoadMore_ = std::move(hook); }

  // Runs the reload hook, places the items, binds the cells in view, then
  // runs the did-reload hook. Throws TemplateError for a cell class that
  // is not in CellClasses or cannot be built.
  void reloadData();

  // --- what is shown
  // The frame of item `index` in content coordinates (its slot, insets
  // included); an empty rectangle for an index past the total.
  Rect itemFrame(std::size_t index) const;
  // The live cell of item `index`, or null when the item is out of view or has no cell.
  TemplateCell* cellAt(std::size_t index) const;
  // The live cells, by item index.
  std::vector<TemplateCell*> visibleCells() const;
  // The page the list rests on: the offset over the list's own width
  // (horizontal) or height (vertical), rounded.
  int pageIndex() const;

  // --- header and footer (vertical lists)
  template <class H>
  void setHeaderClass();
  template <class F>
  void setFooterClass();
  void setHeaderFactory(HeaderFactory factory);
  void setFooterFactory(FooterFactory factory);
  void showHeader(bool shown);
  void showFooter(bool shown);
  bool isHeaderShown() const { return headerShown_; }
  bool isFooterShown() const { return footerShown_; }
  // The header and footer, made on first use.
  RefreshHeader& header();
  LoadMoreFooter& footer();
  // Ends the header's loading (its inset goes back) and the footer's.
  void endLoading();
  void endRefreshing();
  void endLoadingMore();

  void layoutSubviews() override;

 protected:
  void scrollEvent(ScrollEvent event) override;
  void sizeChanged() override;

 private:
  struct Live {
    CellClassName cellClass;
    std::shared_ptr<TemplateCell> cell;
  };

  Points contentBreadth() const;
  void placeItems();
  Size resolvedSize(const ListItems::Placement& item, CellClassName cellClass, Points lineBreadth,
                    Points contentBreadth);
  Size templateSizeOf(CellClassName cellClass);
  // Binds cells to the items in view and pools the others; `rebind` gives
  // the kept cells their (new) data and frames too, as after a reload.
  void updateVisibleCells(bool rebind);
  Rect visibleRect() const;
  std::shared_ptr<TemplateCell> dequeue(CellClassName cellClass);
  void moveCell(TemplateCell& cell, Rect to, bool animated);
  Rect cellFrame(std::size_t index) const;
  void placeHeaderAndFooter();
  void updateContentSize();
  void trackPull();
  void releasePull();
  void loadMoreIfFooterInView();
  void requestLoadMore();
  void setRefreshInset(bool on);
  void postReload();

  Application& app_;
  int lines_ = 1;
  bool horizontal_ = false;
  double animationSeconds_ = 0;
  ListItems items_;
  std::vector<Rect> frames_;
  Points longestItem_ = 0;  // the longest item along the flow
  Size itemsExtent_;
  std::map<std::size_t, Live> live_;
  std::map<CellClassName, std::vector<std::shared_ptr<TemplateCell>>> pool_;
  std::map<CellClassName, Size> templateSizes_;
  Hook whileReloading_, didReload_, scrollingStopped_, onRefresh_, onLoadMore_;
  HeaderFactory headerFactory_;
  FooterFactory footerFactory_;
  std::shared_ptr<RefreshHeader> header_;
  std::shared_ptr<LoadMoreFooter> footer_;
  bool headerShown_ = false;
  bool footerShown_ = false;
  bool refreshInset_ = false;
  bool reloadPosted_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace qzv

#include "platform/ui/cell/TemplateCell.h"
#include "platform/ui/list/LoadMoreFooter.h"
#include "platform/ui/list/RefreshHeader.h"

template <class H>
void qzv::ListView::setHeaderClass() {
  setHeaderFactory([](Application& app) -> std::shared_ptr<RefreshHeader> { return TemplateCell::make<H>(app); });
}

template <class F>
void qzv::ListView::setFooterClass() {
  setFooterFactory([](Application& app) -> std::shared_ptr<LoadMoreFooter> { return TemplateCell::make<F>(app); });
}
