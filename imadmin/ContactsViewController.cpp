/*
 * Shows the buddies in sections by the first letter of their pinyin, below a fixed section 0 with
 * a row for requests and a row for groups. Table section n therefore stands for dataSource_[n -
 * 1], a shift that the lookups, headers and index all share. reloadDataSource rebuilds
 * contactsSource_ for the search and dataSource_ for the table from the client's list. Deleting
 * and blocking run asynchronously, and only a successful reply leads to removeListed, which drops
 * the buddy from both stores and the table. The signed-in user is listed too, but cannot be
 * chatted with, deleted or blocked.
 */
#include "imadmin/ContactsViewController.h"

#include "common/ApplyRequestList.h"
#include "common/BoardOpening.h"
#include "common/OpenApplyList.h"
#include "common/OpenConversation.h"
#include "imadmin/AddFriendViewController.h"
#include "imadmin/BaseTableViewCell.h"
#include "imadmin/ChineseToPinyin.h"
#include "imadmin/EMSearchBar.h"
#include "imadmin/EMSearchDisplayController.h"
#include "imadmin/GroupListViewController.h"
#include "imadmin/ImSectionHeader.h"
#include "imadmin/ImTexts.h"
#include "platform/core/Application.h"
#include "platform/im/ImClient.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/dialog/AlertDialog.h"
#include "platform/ui/dialog/ChoiceSheet.h"
#include "platform/ui/table/IndexCollation.h"
#include "platform/ui/table/TableRefreshControl.h"
#include "platform/ui/table/TableView.h"
#include "platform/ui/text/TextMetrics.h"
#include "platform/ui/tips/ScreenHud.h"
#include "platform/ui/tips/TextMeasure.h"
#include "platform/ui/view/ImageView.h"
#include "platform/ui/view/Label.h"
#include "platform/ui/view/TextField.h"

#include <algorithm>

namespace qzv {

namespace {

// Height and least width of the badge. Half of it is the corner radius, so a badge at its least
// width is a circle.
constexpr Points kBadgeSize = 20;
// On the icon's top-right corner, clear of the row's text up to three digits.
constexpr Points kBadgeX = 30;

}  // namespace

ContactsViewController::ContactsViewController(Application& app) : BaseViewController(app) {
  declareClass(declaredClass);
}

ContactsViewController::~ContactsViewController() = default;

// Looked up at each use and null when no client is registered, so callers check it every time.
ImClient* ContactsViewController::im() const { return app().find<ImClient>(); }

// The empty string stands for nobody signed in, whether the client or its login information is
// absent.
std::string ContactsViewController::signedInName() const {
  ImClient* client = im();
  if (!client) return "";
  std::optional<ImLoginInfo> info = client->loginInfo();
  return info ? info->username.text() : "";
}

// Without the check for an empty name, a buddy with an empty name would pass for the user while
// nobody is signed in.
bool ContactsViewController::isSelf(const ImBuddy& buddy) const {
  const std::string self = signedInName();
  return !self.empty() && buddy.username.text() == self;
}

// Takes the first byte of the pinyin: "中国" becomes "ZHONGGUO" and gives "Z", "bob" gives "B",
// "7up" gives "7". A name whose characters all lack pinyin gives the empty key.
std::string ContactsViewController::sortKey(const std::string& username) {
  std::optional<std::string> pinyin = ChineseToPinyin::pinyinFromChineseString(username);
  if (!pinyin || pinyin->empty()) return "";
  // ASCII letters come out of the pinyin in capitals.
  return pinyin->substr(0, 1);
}

// Returns one list for each index title, empty ones included, so that a position here matches the
// same position in sectionTitles_. The key is worked out once per buddy and kept beside it for the
// sort.
std::vector<std::vector<ImBuddy>> ContactsViewController::sortDataArray(const std::vector<ImBuddy>& buddies) {
  struct Keyed {
    std::string key;
    ImBuddy buddy;
  };
  std::vector<std::vector<Keyed>> sections(IndexCollation::sectionTitles().size());
  for (const ImBuddy& buddy : buddies) {
    std::string key = sortKey(buddy.username.text());
    // An empty key has no letter to look up and goes straight to the section for other names.
    const std::size_t section = key.empty() ? IndexCollation::kOtherSection : IndexCollation::sectionForString(key);
    sections[section].push_back({std::move(key), buddy});
  }
  std::vector<std::vector<ImBuddy>> sorted;
  sorted.reserve(sections.size());
  for (auto& section : sections) {
    // Keys are at most one character, so names under the same letter compare equal and the stable
    // sort keeps them in incoming order: "Bob" listed before "Ben" stays before it.
    std::stable_sort(section.begin(), section.end(), [](const Keyed& a, const Keyed& b) { return a.key < b.key; });
    std::vector<ImBuddy>& out = sorted.emplace_back();
    out.reserve(section.size());
    for (Keyed& keyed : section) out.push_back(std::move(keyed.buddy));
  }
  return sorted;
}

// Titles and sections are replaced together because they are read by the same index. It may run
// before the view is loaded; the data is then kept and only the table reload is skipped.
void ContactsViewController::reloadDataSource() {
  contactsSource_.clear();
  if (ImClient* client = im())
    for (const ImBuddy& buddy : client->buddyList())
      if (buddy.followState != ImFollowState::none) contactsSource_.push_back(buddy);
  const std::string self = signedInName();
  // The user's own entry is added after the follow-state filter, which its state of none would not
  // pass.
  if (!self.empty()) contactsSource_.push_back(ImBuddy{ImUserName(self), ImFollowState::none, false});
  sectionTitles_ = IndexCollation::sectionTitles();
  dataSource_ = sortDataArray(contactsSource_);
  if (tableView_) tableView_->reloadData();
}

// The search bar is made before the search controller that refers to it, and the table before the
// refresh control attached to it.
void ContactsViewController::viewDidLoad() {
  searchBar_ = View::make<EMSearchBar>();
  searchBar_->setPlaceholder(ImTexts::text(app(), "search"));
  searchBar_->setBackgroundColor(EMSearchBar::listBackground);
  view()->addSubview(searchBar_);
  tableView_ = View::make<TableView>(app(), TableStyle::plain);
  tableView_->setId("contactList");
  tableView_->setBackgroundColor(Color::white(1));
  tableView_->setTableFooterView(View::make<View>());
  tableView_->setSectionIndexColor(Color::white(0.35));
  tableView_->setSectionIndexBackgroundColor(Color::clear());
  tableView_->setDataSource(this);
  tableView_->setDelegate(this);
  view()->addSubview(tableView_);
  refresh_ = TableRefreshControl::attach(*tableView_);
  refresh_->setStartRefreshing([this](TableRefreshControl&) {
    ImClient* client = im();
    if (!client) {
      // With no client there will be no reply to end the refresh, so it ends here.
      refresh_->endRefreshing();
      return;
    }
    // The reply ends the refresh on success and failure alike and does not touch the rows; those
    // change when reloadDataSource runs.
    client->fetchBuddyList(guarded([this](const ImResult<std::vector<ImBuddy>>&) {
      if (refresh_) refresh_->endRefreshing();
    }));
  });

  // The badge is only prepared here and gets no superview yet; cellForRow puts it into the request
  // row's cell.
  unapplyCountLabel_ = View::make<Label>();
  unapplyCountLabel_->setId("unapplyCount");
  unapplyCountLabel_->setFrame({kBadgeX, 5, kBadgeSize, kBadgeSize});
  unapplyCountLabel_->mutableStyle().textAlignment = TextAlignment::center;
  unapplyCountLabel_->mutableStyle().font = Font{"", 11, false};
  unapplyCountLabel_->mutableStyle().textColor = Color::white(1);
  unapplyCountLabel_->setBackgroundColor(Color::rgb(230, 50, 50));
  unapplyCountLabel_->mutableStyle().cornerRadius = kBadgeSize / 2;
  unapplyCountLabel_->mutableStyle().clipsToBounds = true;
  unapplyCountLabel_->setHidden(true);

  searchController_ = std::make_unique<EMSearchDisplayController>(app(), *searchBar_, *this);
  searchController_->setSearchSource(
      [this] { return RealtimeSearchUtil::Items(contactsSource_.begin(), contactsSource_.end()); },
      [](const std::any& item) -> std::optional<std::string> {
        if (const auto* buddy = std::any_cast<ImBuddy>(&item)) return buddy->username.text();
        return std::nullopt;
      });
  searchController_->searchResultsTableView().setTableFooterView(View::make<View>());
  // Rows of the search results cannot be edited, so deleting is left to the main list.
  searchController_->setCanEditRow([](TableView&, IndexPath) { return false; });
  searchController_->setHeightForRow([](TableView&, IndexPath) { return rowHeight; });
  searchController_->setCellForRow([this](TableView& table, IndexPath path) {
    const auto& item = searchController_->resultsSource().at(static_cast<std::size_t>(path.row));
    // No path is passed, because a row of the results does not name a place in dataSource_.
    return buddyCell(table, std::any_cast<const ImBuddy&>(item), std::nullopt);
  });
  searchController_->setDidSelectRow([this](TableView& table, IndexPath path) {
    table.deselectRow(path, true);
    // Taken by value, so opening the chat does not depend on the results staying as they are once
    // the field gives up focus.
    const auto buddy = std::any_cast<ImBuddy>(searchController_->resultsSource().at(static_cast<std::size_t>(path.row)));
    if (isSelf(buddy)) {
      showAlert("friend.notChatSelf");
      return;
    }
    searchBar_->field().resignFirstResponder();
    openChat(buddy);
  });
}

void ContactsViewController::layoutViews() {
  if (!tableView_) return;
  const Rect bounds = view()->bounds();
  searchBar_->setFrame({0, 0, bounds.width, SearchBar::height});
  tableView_->setFrame({0, SearchBar::height, bounds.width, std::max<Points>(0, bounds.height - SearchBar::height)});
}

// The requests may have changed while another board was on top, so the count is read again on each
// appearance.
void ContactsViewController::viewWillAppear(bool) { reloadApplyView(); }

// Hides the badge for a count of zero, otherwise fits it to the number. Does nothing until
// viewDidLoad has made the label.
void ContactsViewController::reloadApplyView() {
  if (!unapplyCountLabel_) return;
  const std::size_t count = app().shared<ApplyRequestList>().entries().size();
  if (count == 0) {
    unapplyCountLabel_->setHidden(true);
    return;
  }
  const std::string text = std::to_string(count);
  unapplyCountLabel_->setText(text);
  const TextSize size = TextMeasure::of(app()).sizeOf(text, unapplyCountLabel_->style().font, 50, LineBreak::byWord);
  Rect frame = unapplyCountLabel_->frame();
  // The measured width is rounded up and held between 20 and 50: 12.3 gives 20, 27.2 gives 28, 60
  // gives 50.
  frame.width = std::max<Points>(kBadgeSize, std::min<Points>(50, std::ceil(size.width)));
  unapplyCountLabel_->setFrame(frame);
  unapplyCountLabel_->setHidden(false);
}

// Turns a table path into a buddy: section 3, row 0 is dataSource_[2][0]. Section 0 and paths out
// of range give null. The pointer is good only until dataSource_ changes.
const ImBuddy* ContactsViewController::buddyAt(IndexPath path) const {
  if (path.section < 1 || path.section > static_cast<int>(dataSource_.size())) return nullptr;
  const auto& section = dataSource_[static_cast<std::size_t>(path.section - 1)];
  if (path.row < 0 || path.row >= static_cast<int>(section.size())) return nullptr;
  return &section[static_cast<std::size_t>(path.row)];
}

int ContactsViewController::numberOfRows(TableView&, int section) {
  if (section == 0) return 2;
  return static_cast<int>(dataSource_.at(static_cast<std::size_t>(section - 1)).size());
}

// A path marks a row of the main list and makes this controller the cell's delegate; without one
// both are cleared, since a reused cell may still carry those of an earlier row. shared_from_this
// requires the controller to be owned by a shared pointer.
std::shared_ptr<TableViewCell> ContactsViewController::buddyCell(TableView& table, const ImBuddy& buddy,
                                                                 std::optional<IndexPath> path) {
  auto cell = std::dynamic_pointer_cast<BaseTableViewCell>(table.dequeueReusableCell("ContactListCell"));
  if (!cell) cell = View::make<BaseTableViewCell>(app(), TableCellStyle::standard, "ContactListCell");
  cell->imageView().setImage(ImageRef::bundle("chatListCellHead.png"));
  cell->textLabel().setText(buddy.username.text());
  cell->setIndexPath(path);
  if (path)
    cell->setDelegate(std::static_pointer_cast<ContactsViewController>(shared_from_this()));
  else
    cell->setDelegate({});
  return cell;
}

std::shared_ptr<TableViewCell> ContactsViewController::cellForRow(TableView& table, IndexPath path) {
  if (path.section == 0) {
    const bool requests = path.row == 0;
    // The request row has an identifier of its own, so the cell carrying the badge is not reused
    // for a buddy. The group row shares the buddies' cells, which is why its path and delegate are
    // cleared below.
    const char* identifier = requests ? "FriendCell" : "ContactListCell";
    auto cell = std::dynamic_pointer_cast<BaseTableViewCell>(table.dequeueReusableCell(identifier));
    if (!cell) cell = View::make<BaseTableViewCell>(app(), TableCellStyle::standard, identifier);
    cell->setIndexPath(std::nullopt);
    cell->setDelegate({});
    cell->imageView().setImage(ImageRef::bundle(requests ? "newFriends" : "groupPrivateHeader"));
    cell->textLabel().setText(ImTexts::text(app(), requests ? "title.apply" : "title.group"));
    if (requests && unapplyCountLabel_) {
      // One label serves the row, so it is added again to whichever cell now shows it, and its
      // count is refreshed.
      cell->contentView().addSubview(unapplyCountLabel_);
      reloadApplyView();
    }
    return cell;
  }
  return buddyCell(table, *buddyAt(path), path);
}

// Leaves out the letters without buddies, so a position in this list is not a section number;
// sectionForIndexTitle finds the section by title.
std::vector<std::string> ContactsViewController::sectionIndexTitles(TableView&) {
  std::vector<std::string> titles;
  for (std::size_t i = 0; i < dataSource_.size() && i < sectionTitles_.size(); ++i)
    if (!dataSource_[i].empty()) titles.push_back(sectionTitles_[i]);
  return titles;
}

// If only the titles at positions 1 and 25 have buddies, the second index entry arrives with index
// 1 but leads to section 26. The last line is the fallback for a title that is not found.
int ContactsViewController::sectionForIndexTitle(TableView&, const std::string& title, int index) {
  for (std::size_t i = 0; i < sectionTitles_.size() && i < dataSource_.size(); ++i)
    if (sectionTitles_[i] == title) return static_cast<int>(i) + 1;
  return index + 1;
}

// An empty letter keeps its section, so the numbering stays fixed, but takes no header space;
// viewForHeader tests the same condition.
Points ContactsViewController::heightForHeader(TableView&, int section) {
  if (section == 0) return 0;
  return dataSource_.at(static_cast<std::size_t>(section - 1)).empty() ? 0 : ImSectionHeader::height;
}

std::shared_ptr<View> ContactsViewController::viewForHeader(TableView&, int section) {
  if (section == 0 || dataSource_.at(static_cast<std::size_t>(section - 1)).empty()) return nullptr;
  return ImSectionHeader::make(view()->bounds().width, sectionTitles_.at(static_cast<std::size_t>(section - 1)));
}

// Takes a text key, not the message itself.
void ContactsViewController::showAlert(const std::string& messageKey) {
  AlertDialog::make(app(), ImTexts::text(app(), "prompt"), ImTexts::text(app(), messageKey),
                    ImTexts::text(app(), "ok"), {})
      ->show();
}

void ContactsViewController::didSelectRow(TableView& table, IndexPath path) {
  table.deselectRow(path, true);
  BoardStack* owner = stack();
  if (path.section == 0) {
    if (!owner) return;
    if (path.row == 0) {
      owner->push(openBoard(app(), OpenApplyList{}), true);
      return;
    }
    // The group screen is kept between visits, so a later tap refreshes its data before it is
    // pushed again.
    if (groupController_)
      groupController_->reloadDataSource();
    else
      groupController_ = std::make_shared<GroupListViewController>(app());
    owner->push(groupController_, true);
    return;
  }
  const ImBuddy* buddy = buddyAt(path);
  if (!buddy) return;
  if (isSelf(*buddy)) {
    showAlert("friend.notChatSelf");
    return;
  }
  openChat(*buddy);
}

// The user name serves as both the conversation partner and the title. Nothing opens when the
// controller is not on a stack.
void ContactsViewController::openChat(const ImBuddy& buddy) {
  BoardStack* owner = stack();
  if (!owner) return;
  OpenConversation request;
  request.chatter = buddy.username.text();
  request.title = buddy.username.text();
  owner->push(openBoard(app(), request), true);
}

// Removes the first listed row with this name and reports whether there was one. The argument must
// not refer into either list, since it is still read after the first erase; the callers pass text
// from their own copy.
bool ContactsViewController::removeListed(const std::string& username) {
  for (std::size_t s = 0; s < dataSource_.size(); ++s) {
    auto& section = dataSource_[s];
    for (std::size_t r = 0; r < section.size(); ++r) {
      if (section[r].username.text() != username) continue;
      section.erase(section.begin() + static_cast<std::ptrdiff_t>(r));
      // The search reads this list, so the name would still turn up there if it stayed.
      std::erase_if(contactsSource_, [&](const ImBuddy& b) { return b.username.text() == username; });
      // The data is changed before the table is told, so numberOfRows already gives the new count.
      // The section stays even if it is now empty, and later sections keep their numbers.
      if (tableView_) tableView_->deleteRows({IndexPath{static_cast<int>(s) + 1, static_cast<int>(r)}});
      return true;
    }
  }
  return false;
}

void ContactsViewController::commitEditing(TableView& table, TableEditingStyle style, IndexPath path) {
  if (style != TableEditingStyle::remove) return;
  const ImBuddy* buddy = buddyAt(path);
  if (!buddy) return;
  if (isSelf(*buddy)) {
    showAlert("friend.notDeleteSelf");
    // Nothing was removed, so the reload shows the row again as the data has it.
    table.reloadData();
    return;
  }
  deleteBuddy(*buddy);
}

void ContactsViewController::deleteBuddy(const ImBuddy& buddy) {
  ImClient* client = im();
  if (!client) return;
  app().shared<ScreenHud>().showHudInView(*this, *view(), "");
  // The reply comes later, and buddy refers into dataSource_, which may have been rebuilt by then;
  // the callback therefore carries its own copy of the name.
  const ImUserName name = buddy.username;
  client->removeBuddyAsync(name, guarded([this, name](const ImFailure& error) {
    app().shared<ScreenHud>().hideHud(*this);
    if (error) {
      app().shared<ScreenHud>().showHint(ImTexts::format(app(), "删除失败：%@", {error->description}));
      if (tableView_) tableView_->reloadData();
      return;
    }
    // The client is looked up again because it may be gone by the time of the reply. The row is
    // removed even then.
    if (ImClient* client = im()) client->removeConversation(ImConversationId::withUser(name), true);
    removeListed(name.text());
  }));
}

void ContactsViewController::cellImageViewLongPressAtIndexPath(IndexPath path) {
  if (path.section == 0) return;
  const ImBuddy* buddy = buddyAt(path);
  if (!buddy || isSelf(*buddy)) return;
  // The sheet reports only a button index, so the row is remembered here until the answer comes.
  currentLongPressIndex_ = path;
  auto sheet = ChoiceSheet::make(app());
  sheet->addChoice(ImTexts::text(app(), "friend.block"), "", ChoiceRole::destructive);
  sheet->addChoice(ImTexts::text(app(), "cancel"), "", ChoiceRole::cancel);
  sheet->setDelegate(*this);
  sheet->showInWindow();
}

// The remembered path is cleared before anything else, on cancel too, so that one long press leads
// to at most one block.
void ContactsViewController::choiceSheetClickedButtonAtIndex(ChoiceSheet& sheet, int index) {
  const std::optional<IndexPath> path = currentLongPressIndex_;
  currentLongPressIndex_.reset();
  if (!path || sheet.cancelIndex() == index) return;
  if (const ImBuddy* buddy = buddyAt(*path)) blockBuddy(*buddy);
}

// Follows the same course as deleteBuddy but leaves the conversation in place. A failure only
// shows the hint, as the row was never changed.
void ContactsViewController::blockBuddy(const ImBuddy& buddy) {
  ImClient* client = im();
  if (!client) return;
  app().shared<ScreenHud>().showHudInView(*this, *view(), "");
  const ImUserName name = buddy.username;
  client->blockBuddyAsync(name, guarded([this, name](const ImFailure& error) {
    app().shared<ScreenHud>().hideHud(*this);
    if (error) {
      app().shared<ScreenHud>().showHint(error->description);
      return;
    }
    removeListed(name.text());
  }));
}

void ContactsViewController::addFriendAction() {
  if (BoardStack* owner = stack()) owner->push(std::make_shared<AddFriendViewController>(app()), true);
}

// The table reports scrolling to this controller as its delegate, so the refresh control needs
// both this event and the end of a drag passed on.
void ContactsViewController::didScroll(TableView&) {
  if (refresh_) refresh_->tableViewDidScroll();
}

void ContactsViewController::didEndDragging(TableView&) {
  if (refresh_) refresh_->tableViewDidEndDragging();
}

}  // namespace qzv
