/*
 * Lists a group's members by section, lets a viewer with the right role manage them, and searches
 * them. The reply to getGroupMember fills sections_, which feeds the table;
 * searchBarTextDidChange() fills results_, which feeds the search rows, and both draw through
 * rowCell(). A management choice goes from manage() through the sheet to a request, whose reply
 * makes changed() fetch the members again.
 */
#include "social/GroupMemberBoard_iPhone.h"

#include "common/BoardOpening.h"
#include "common/OpenMemberPage.h"
#include "common/PageLook.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/dialog/ChoiceSheet.h"
#include "platform/ui/table/SearchBar.h"
#include "platform/ui/view/TextField.h"
#include "platform/ui/table/SearchDisplayController.h"
#include "platform/ui/table/TableView.h"
#include "social/FindController.h"
#include "social/FindModel.h"
#include "social/GroupMemberTableViewCell.h"

namespace qzv {

// The short form applies the rules by viewer role and has the social model marked not loaded after
// a change.
GroupMemberBoard_iPhone::GroupMemberBoard_iPhone(Application& app, std::string gid, int role)
    : GroupMemberBoard_iPhone(app, std::move(gid), role, GroupMemberSections::Rules::byViewerRole, true) {}

GroupMemberBoard_iPhone::GroupMemberBoard_iPhone(Application& app, std::string gid, int role,
                                                 GroupMemberSections::Rules rules, bool clearsLoaded)
    : Board(app), gid_(std::move(gid)), role_(role), rules_(rules), clearsLoaded_(clearsLoaded) {
  declareClass(declaredClass);
  setTabbar(Tabbar::hidden);
  setTemplateOptional();
  onReply(FindController::getGroupMember, [this](const ApiReply&) {
    // sections_ has to be refilled before the reload, as the table's data source methods read it.
    sections_.take(findModel_->groupRoleArray());
    if (table_) table_->reloadData();
  });
  // The loading tip stays up, since changed() goes straight on to fetch the members.
  onReply(FindController::setRole, &GroupMemberBoard_iPhone::changed, {.keepsLoading = true});
  onReply(FindController::delMember, &GroupMemberBoard_iPhone::changed, {.keepsLoading = true});
}

GroupMemberBoard_iPhone::~GroupMemberBoard_iPhone() = default;

void GroupMemberBoard_iPhone::load() { findModel_ = &bindShared<FindModel>(); }

void GroupMemberBoard_iPhone::createViews() {
  PageLook::apply(*this, "群成员管理");
  table_ = View::make<TableView>(app(), TableStyle::plain);
  table_->setId("members");
  table_->setDataSource(this);
  table_->setDelegate(this);
  bar_ = View::make<SearchBar>();
  bar_->setId("searchBar");
  bar_->setPlaceholder("搜索");
  bar_->field().setId("searchField");
  bar_->setFrame({0, 0, view()->bounds().width, SearchBar::height});
  table_->setTableHeaderView(bar_);
  view()->addSubview(table_);
  search_ = std::make_unique<SearchDisplayController>(app(), *bar_, *this);
  bar_->setDelegate(search_.get());
  search_->setHeightForRow([](TableView&, IndexPath) { return GroupMemberTableViewCell::height; });
  // Search hits are one flat list, so path.row alone picks the row and the section is not used.
  search_->setCellForRow([this](TableView& table, IndexPath path) {
    return rowCell(table, results_.at(static_cast<std::size_t>(path.row)));
  });
  search_->setDidSelectRow(
      [this](TableView&, IndexPath path) { openMember(results_.at(static_cast<std::size_t>(path.row))); });
  search_->setSearchDelegate(this);
}

void GroupMemberBoard_iPhone::layoutViews() {
  const Rect whole = view()->bounds();
  // The top 64 points stay free: in a view 568 high the table is 504 high.
  if (table_) table_->setFrame({0, 64, whole.width, whole.height - 64});
}

void GroupMemberBoard_iPhone::deleteViews() {
  search_.reset();
  bar_.reset();
  table_.reset();
}

bool GroupMemberBoard_iPhone::canManage() const {
  return rules_ == GroupMemberSections::Rules::byViewerRole && (role_ == 1 || role_ == 2);
}

void GroupMemberBoard_iPhone::willAppear() {
  showLoading();
  findModel_->getGroupMember(gid_, this);
  // Every appearance starts out of managing mode; the flag is cleared before the reload because
  // rowCell() reads it.
  managing_ = false;
  if (canManage()) showBarButton(BarSide::right, BarButton::picture("title_manage.png"));
  if (table_) table_->reloadData();
}

void GroupMemberBoard_iPhone::rightTouched() {
  if (!canManage()) return;
  // Stays set until the next willAppear(), which also brings the button back.
  managing_ = true;
  hideBarButton(BarSide::right);
  if (table_) table_->reloadData();
}

std::shared_ptr<TableViewCell> GroupMemberBoard_iPhone::rowCell(TableView& table, const GroupMemberSections::Row& row) {
  auto cell = std::dynamic_pointer_cast<GroupMemberTableViewCell>(
      table.dequeueReusableCell(GroupMemberTableViewCell::identifier));
  // Covers both an empty reuse queue and a cell of another type, as the cast gives null for each.
  if (!cell)
    cell = View::make<GroupMemberTableViewCell>(app(), [this](const GroupMemberSections::Row& r) { manage(r); });
  // Set on new and reused cells alike, or a reused cell would keep the row and manage state of its
  // last use.
  cell->setRow(row, GroupMemberSections::showsManage(managing_, role_, row.state, rules_));
  return cell;
}

void GroupMemberBoard_iPhone::manage(const GroupMemberSections::Row& row) {
  const auto offered = GroupMemberSections::choices(role_, row.state, rules_);
  if (offered.empty()) return;
  // The sheet answers with an index alone, so the row is kept for
  // choiceSheetClickedButtonAtIndex().
  item_ = row;
  auto sheet = ChoiceSheet::make(app(), "群成员管理");
  // The order matters: actionFor() works out the change from the index, given the same role, row
  // and rules.
  for (const auto& choice : offered) sheet->addChoice(choice);
  sheet->addChoice("取消", "", ChoiceRole::cancel);
  sheet->setSheetStyle(ChoiceSheetStyle::blackTranslucent);
  sheet->setDelegate(*this);
  sheet->showIn(*view());
}

void GroupMemberBoard_iPhone::choiceSheetClickedButtonAtIndex(ChoiceSheet&, int index) {
  auto action = GroupMemberSections::actionFor(role_, item_, index, gid_, rules_);
  // An index that stands for no change sends nothing.
  if (!action) return;
  showLoading();
  if (action->change == GroupMemberSections::Change::remove)
    findModel_->delMember(action->dict, this);
  else
    findModel_->setRole(action->dict, this);
}

void GroupMemberBoard_iPhone::searchBarTextDidChange(SearchBar&, const std::string& text) {
  results_ = sections_.search(text);
  // The source gets one empty entry for each hit, three for three hits, because the cells take
  // their content from results_.
  search_->resultsSource().assign(results_.size(), std::any());
  search_->reloadResults();
}

void GroupMemberBoard_iPhone::changed(const ApiReply&) {
  if (clearsLoaded_) findModel_->setLoaded(false);
  findModel_->getGroupMember(gid_, this);
}

void GroupMemberBoard_iPhone::openMember(const GroupMemberSections::Row& row) {
  if (!stack()) return;
  stack()->push(openBoard(app(), OpenMemberPage{textAt(row.user, "user_id")}), true);
}

int GroupMemberBoard_iPhone::numberOfSections(TableView&) { return static_cast<int>(sections_.sectionCount()); }

int GroupMemberBoard_iPhone::numberOfRows(TableView&, int section) {
  return static_cast<int>(sections_.rows(static_cast<std::size_t>(section)).size());
}

std::shared_ptr<TableViewCell> GroupMemberBoard_iPhone::cellForRow(TableView& table, IndexPath path) {
  return rowCell(table, sections_.rows(static_cast<std::size_t>(path.section)).at(static_cast<std::size_t>(path.row)));
}

std::string GroupMemberBoard_iPhone::titleForHeader(TableView&, int section) {
  return sections_.title(static_cast<std::size_t>(section));
}

Points GroupMemberBoard_iPhone::heightForRow(TableView&, IndexPath) { return GroupMemberTableViewCell::height; }

void GroupMemberBoard_iPhone::didSelectRow(TableView&, IndexPath path) {
  // The path indexes sections_ as in cellForRow(), so a tap opens the member drawn in that row.
  openMember(sections_.rows(static_cast<std::size_t>(path.section)).at(static_cast<std::size_t>(path.row)));
}

}  // namespace qzv
