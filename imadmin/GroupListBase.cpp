/*
 * Runs a searchable table of groups from one vector, which setDataSource replaces as a whole. The
 * table asks this class for its rows, while the search display searches a copy of the same vector
 * and draws its results through the blocks set in viewDidLoad. Both kinds of row are built by
 * groupCell, and taps end in the subclass's openGroup or openResult. The views are created in
 * viewDidLoad, so calls that can come earlier check for null.
 */
#include "imadmin/GroupListBase.h"

#include "imadmin/BaseTableViewCell.h"
#include "imadmin/EMSearchBar.h"
#include "imadmin/EMSearchDisplayController.h"
#include "imadmin/ImTexts.h"
#include "platform/core/Application.h"
#include "platform/im/ImClient.h"
#include "platform/ui/table/TableRefreshControl.h"
#include "platform/ui/table/TableView.h"
#include "platform/ui/view/ImageView.h"
#include "platform/ui/view/Label.h"
#include "platform/ui/view/TextField.h"

#include <algorithm>

namespace qzv {

GroupListBase::GroupListBase(Application& app) : BaseViewController(app) {
  declareClass(declaredClass);
  showBackButton();
}

// Defined here because destroying the unique_ptr needs the complete search display type, which the
// header only declares.
GroupListBase::~GroupListBase() = default;

ImClient* GroupListBase::im() const { return app().find<ImClient>(); }

std::string GroupListBase::listName(const ImGroup& group) {
  return group.subject.empty() ? group.groupId.text() : group.subject;
}

std::string GroupListBase::iconByPublicFlag(const ImGroup& group) {
  return group.isPublic ? "groupPublicHeader" : "groupPrivateHeader";
}

void GroupListBase::setDataSource(std::vector<ImGroup> groups) {
  dataSource_ = std::move(groups);
  // Groups may be set before the view is loaded; they are then only stored.
  if (tableView_) tableView_->reloadData();
}

void GroupListBase::viewDidLoad() {
  searchBar_ = View::make<EMSearchBar>();
  searchBar_->setPlaceholder(ImTexts::text(app(), "search"));
  searchBar_->setBackgroundColor(EMSearchBar::listBackground);
  tableView_ = View::make<TableView>(app(), TableStyle::plain);
  tableView_->setId("groupList");
  tableView_->setBackgroundColor(Color::white(1));
  tableView_->setTableFooterView(View::make<View>());
  tableView_->setDataSource(this);
  tableView_->setDelegate(this);
  view()->addSubview(tableView_);
  view()->addSubview(searchBar_);
  refresh_ = TableRefreshControl::attach(*tableView_);
  refresh_->setStartRefreshing([this](TableRefreshControl& control) { pulled(control); });

  // Created after the search bar, which it takes by reference.
  searchController_ = std::make_unique<EMSearchDisplayController>(app(), *searchBar_, *this);
  searchController_->setSearchSource(
      [this] { return RealtimeSearchUtil::Items(dataSource_.begin(), dataSource_.end()); },
      [](const std::any& item) -> std::optional<std::string> {
        // The pointer form of any_cast gives null for another type instead of throwing, and such
        // an item has no text to search.
        if (const auto* group = std::any_cast<ImGroup>(&item)) return group->subject;
        return std::nullopt;
      });
  searchController_->searchResultsTableView().setTableFooterView(View::make<View>());
  searchController_->setCanEditRow([](TableView&, IndexPath) { return false; });
  searchController_->setHeightForRow([](TableView&, IndexPath) { return rowHeight; });
  searchController_->setCellForRow([this](TableView& table, IndexPath path) {
    const auto& group =
        std::any_cast<const ImGroup&>(searchController_->resultsSource().at(static_cast<std::size_t>(path.row)));
    return groupCell(table, "ContactListCell", iconByPublicFlag(group), group.subject);
  });
  searchController_->setDidSelectRow([this](TableView& table, IndexPath path) {
    table.deselectRow(path, true);
    searchBar_->field().resignFirstResponder();
    // Taken out as a copy, so the group stays valid even if opening it changes the results.
    const auto group = std::any_cast<ImGroup>(searchController_->resultsSource().at(static_cast<std::size_t>(path.row)));
    openResult(group);
  });
}

void GroupListBase::layoutViews() {
  if (!tableView_) return;
  const Rect bounds = view()->bounds();
  searchBar_->setFrame({0, 0, bounds.width, SearchBar::height});
  // The height is held at 0 when the view is lower than the search bar, as the difference would be
  // negative.
  tableView_->setFrame({0, SearchBar::height, bounds.width, std::max<Points>(0, bounds.height - SearchBar::height)});
}

std::shared_ptr<TableViewCell> GroupListBase::groupCell(TableView& table, const std::string& identifier,
                                                        const std::string& icon, const std::string& text) {
  // The cast yields null both when no cell is waiting and when the waiting one is of another
  // class; either way a new cell is made.
  auto cell = std::dynamic_pointer_cast<BaseTableViewCell>(table.dequeueReusableCell(identifier));
  if (!cell) cell = View::make<BaseTableViewCell>(app(), TableCellStyle::standard, identifier);
  // A reused cell may still carry the index path and delegate of its last use, so both are reset.
  cell->setIndexPath(std::nullopt);
  cell->setDelegate({});
  cell->imageView().setImage(ImageRef::bundle(icon));
  cell->textLabel().setText(text);
  return cell;
}

std::shared_ptr<TableViewCell> GroupListBase::cellForRow(TableView& table, IndexPath path) {
  // at() throws for a row outside the list; a negative row turns into a huge index and throws too.
  const ImGroup& group = dataSource_.at(static_cast<std::size_t>(path.row));
  return groupCell(table, "GroupCell", rowIcon(group), listName(group));
}

void GroupListBase::didSelectRow(TableView& table, IndexPath path) {
  table.deselectRow(path, true);
  if (path.row < 0 || path.row >= static_cast<int>(dataSource_.size())) return;
  // A copy, because a subclass may replace the list while opening the group, which would leave a
  // reference dangling.
  const ImGroup group = dataSource_[static_cast<std::size_t>(path.row)];
  openGroup(group);
}

void GroupListBase::didScroll(TableView&) {
  // This class is the table's delegate, so it has to pass scrolling and the end of a drag on to
  // the refresh control.
  if (refresh_) refresh_->tableViewDidScroll();
}

void GroupListBase::didEndDragging(TableView&) {
  if (refresh_) refresh_->tableViewDidEndDragging();
}

}  // namespace qzv
