/*
 * Keeps selectedContacts_ as the one record of who is chosen, while the contact list and the
 * search results each show it as row selection. Taps in either table end in choose or unchoose,
 * which rebuild the footer, and the search handlers also carry the change over to the list's row
 * so that both tables agree. loadDataSource fills a flat copy for searching and the sections for
 * the list; viewDidLoad can pre-select the fixed names only in sections that are already filled.
 * Records are copies throughout, so buddies are matched by user name.
 */
#include "imadmin/ContactSelectionViewController.h"

#include "imadmin/BaseTableViewCell.h"
#include "imadmin/EMRemarkImageView.h"
#include "imadmin/EMSearchBar.h"
#include "imadmin/EMSearchDisplayController.h"
#include "imadmin/ImTexts.h"
#include "platform/core/Application.h"
#include "platform/core/Utf16.h"
#include "platform/im/ImClient.h"
#include "platform/ui/table/TableView.h"
#include "platform/ui/tips/ScreenHud.h"
#include "platform/ui/view/Button.h"
#include "platform/ui/view/ImageView.h"
#include "platform/ui/view/Label.h"
#include "platform/ui/view/ScrollView.h"
#include "platform/ui/view/TextField.h"

#include <algorithm>

namespace qzv {

namespace {

// The reference points into the record, so it is good only as long as that record stays in place.
// A record holding another type throws std::bad_any_cast.
const ImBuddy& buddyOf(const std::any& record) { return std::any_cast<const ImBuddy&>(record); }

}  // namespace

// The first block gives the string a record is filed under, the second the order of two records.
// Both names go through asciiLower before they are compared, while the filing string is handed
// over as it is.
ContactSelectionViewController::ContactSelectionViewController(Application& app,
                                                               std::vector<std::string> blockSelectedUsernames)
    : EMChooseViewController(app), blockSelectedUsernames_(std::move(blockSelectedUsernames)) {
  declareClass(declaredClass);
  setObjectComparisonStringBlock([](const std::any& record) { return buddyOf(record).username.text(); });
  setComparisonObjectSelector([](const std::any& a, const std::any& b) {
    return asciiLower(buddyOf(a).username.text()) <=> asciiLower(buddyOf(b).username.text());
  });
}

ContactSelectionViewController::~ContactSelectionViewController() = default;

// Matches the whole name exactly, with case. The empty name is never fixed, even if the
// constructor was given one.
bool ContactSelectionViewController::isBlockUsername(const std::string& username) const {
  if (username.empty()) return false;
  return std::find(blockSelectedUsernames_.begin(), blockSelectedUsernames_.end(), username) !=
         blockSelectedUsernames_.end();
}

// Rebuilds both stores from the same buddies. Without a client both end up empty, and the table is
// still reloaded so that it shows no stale rows. selectedContacts_ is left alone.
void ContactSelectionViewController::loadDataSource() {
  ScreenHud& hud = app().shared<ScreenHud>();
  hud.showHudInView(*this, *view(), ImTexts::text(app(), "loadData"));
  mutableDataSource().clear();
  contactsSource_.clear();
  if (ImClient* client = app().find<ImClient>())
    for (const ImBuddy& buddy : client->buddyList())
      if (buddy.followState != ImFollowState::none) contactsSource_.push_back(buddy);
  // sortRecords works on type-erased copies, so contactsSource_ keeps the client's order for the
  // search.
  std::vector<Records> sections = sortRecords(Records(contactsSource_.begin(), contactsSource_.end()));
  mutableDataSource().insert(mutableDataSource().end(), sections.begin(), sections.end());
  hud.hideHud(*this);
  if (tableView()) tableView()->reloadData();
}

// The order matters: the base call comes before the table is used, the search bar must exist
// before makeSearch dereferences it, and the footer before reloadFooterView fills it.
void ContactSelectionViewController::viewDidLoad() {
  EMChooseViewController::viewDidLoad();
  navigationItem().setTitle(ImTexts::text(app(), "title.chooseContact"));
  navigationItem().setButton(BarSide::right, std::nullopt);
  showBackButton();
  searchBar_ = View::make<EMSearchBar>();
  searchBar_->setPlaceholder(ImTexts::text(app(), "search"));
  searchBar_->setBackgroundColor(EMSearchBar::listBackground);
  view()->addSubview(searchBar_);
  makeFooter();
  tableView()->setEditing(true, false);
  makeSearch();
  // A fixed name is looked up only in the section its string maps to. One that is not among the
  // loaded buddies is passed over, so it gets neither a selected row nor a tile.
  for (const std::string& name : blockSelectedUsernames_) {
    const int section = sectionForString(name);
    if (section < 0 || section >= static_cast<int>(dataSource().size())) continue;
    const Records& records = dataSource()[static_cast<std::size_t>(section)];
    for (std::size_t row = 0; row < records.size(); ++row) {
      if (buddyOf(records[row]).username.text() != name) continue;
      // Added directly instead of through choose, so the footer is rebuilt once after the loop and
      // not for each name.
      selectedContacts_.push_back(buddyOf(records[row]));
      tableView()->selectRow({section, static_cast<int>(row)}, false);
      break;
    }
  }
  if (!selectedContacts_.empty()) reloadFooterView();
}

// For a width of 320 the tile strip runs from 10 to 230 and the done button from 240 to 310, which
// leaves 10 points between them and at the right edge. The lower bound of 0 keeps the table's
// height from going negative in a very short view.
void ContactSelectionViewController::layoutViews() {
  if (!tableView() || !searchBar_) return;
  const Rect bounds = view()->bounds();
  searchBar_->setFrame({0, 0, bounds.width, SearchBar::height});
  footerView_->setFrame({0, bounds.height - footerHeight, bounds.width, footerHeight});
  footerScrollView_->setFrame({10, 0, bounds.width - 100, footerHeight - 5});
  doneButton_->setFrame({bounds.width - 80, 8, 70, 34});
  tableView()->setFrame(
      {0, SearchBar::height, bounds.width, std::max<Points>(0, bounds.height - SearchBar::height - footerHeight)});
}

// Uses the same frame arithmetic as layoutViews, so a change of size or margin has to be made in
// both. The button starts with the plain title and gets a count from reloadFooterView.
void ContactSelectionViewController::makeFooter() {
  const Rect bounds = view()->bounds();
  footerView_ = View::make<View>();
  footerView_->setId("footer");
  footerView_->setBackgroundColor(Color::rgb(207, 210, 213, 0.7));
  footerView_->setFrame({0, bounds.height - footerHeight, bounds.width, footerHeight});
  footerScrollView_ = View::make<ScrollView>();
  footerScrollView_->setId("chosen");
  footerScrollView_->setBackgroundColor(Color::clear());
  footerScrollView_->setFrame({10, 0, bounds.width - 100, footerHeight - 5});
  footerView_->addSubview(footerScrollView_);
  doneButton_ = View::make<Button>();
  doneButton_->setId("done");
  doneButton_->setFrame({bounds.width - 80, 8, 70, 34});
  doneButton_->setBackgroundColor(Color::rgb(10, 82, 104));
  doneButton_->setTitleColor(Color::white(1));
  doneButton_->mutableStyle().font = Font{"", 14, false};
  doneButton_->mutableStyle().textAlignment = TextAlignment::center;
  doneButton_->mutableStyle().cornerRadius = 3;
  doneButton_->setTitle(ImTexts::text(app(), "ok"));
  doneButton_->addAction(ControlEvent::touchUpInside, [this] { doneAction(); });
  footerView_->addSubview(doneButton_);
  view()->addSubview(footerView_);
}

// Connects the results table to the same selection as the list. The handlers capture this, and the
// search controller is owned by this object, so they are not meant to be handed on to anything
// that outlives it.
void ContactSelectionViewController::makeSearch() {
  searchController_ = std::make_unique<EMSearchDisplayController>(app(), *searchBar_, *this);
  searchController_->setEditingStyle(TableEditingStyle::none);
  TableView& results = searchController_->searchResultsTableView();
  results.setAllowsMultipleSelectionDuringEditing(true);
  results.setTableFooterView(View::make<View>());
  // The first function supplies a fresh copy of the buddies, the second the text to match; an item
  // of another type has no text.
  searchController_->setSearchSource(
      [this] { return Records(contactsSource_.begin(), contactsSource_.end()); },
      [](const std::any& item) -> std::optional<std::string> {
        if (const auto* buddy = std::any_cast<ImBuddy>(&item)) return buddy->username.text();
        return std::nullopt;
      });
  // Editing mode is what turns on multiple selection in the results, so it is set each time a
  // search begins.
  searchController_->setBeganEditing([this] {
    searchBar_->setCancelButtonTitle(ImTexts::text(app(), "ok"));
    searchController_->searchResultsTableView().setEditing(true, false);
  });
  // New results bring rows without the earlier choices, so the selection is put back from
  // selectedContacts_.
  searchController_->setResultsApplied([this] { selectChosenResults(); });
  searchController_->setHeightForRow([](TableView&, IndexPath) { return EMChooseViewController::defaultRowHeight; });
  searchController_->setCanEditRow([this](TableView&, IndexPath path) {
    const ImBuddy* buddy = resultAt(path);
    return buddy && !isBlockUsername(buddy->username.text());
  });
  searchController_->setCellForRow([this](TableView& table, IndexPath path) { return buddyCell(table, *resultAt(path)); });
  searchController_->setDidSelectRow([this](TableView&, IndexPath path) {
    const ImBuddy* buddy = resultAt(path);
    // A buddy already chosen is left as it is, which spares a needless footer rebuild.
    if (!buddy || isChosen(*buddy)) return;
    if (std::optional<IndexPath> row = listPath(*buddy)) tableView()->selectRow(*row, false);
    choose(*buddy);
  });
  // Undoes a choice in both tables. A fixed name is selected again at once, because the table has
  // already dropped its selection when this runs.
  searchController_->setDidDeselectRow([this](TableView& table, IndexPath path) {
    const ImBuddy* found = resultAt(path);
    if (!found) return;
    // A copy, so the steps below do not depend on the results staying unchanged while the tables
    // are updated.
    const ImBuddy buddy = *found;
    if (isBlockUsername(buddy.username.text())) {
      table.selectRow(path, false);
      return;
    }
    table.deselectRow(path, true);
    if (!isChosen(buddy)) return;
    if (std::optional<IndexPath> row = listPath(buddy)) tableView()->deselectRow(*row, false);
    unchoose(buddy);
  });
}

// Only the row counts, since the results form a single section. Gives null for a row out of range
// or a record of another type; the pointer holds until the results are replaced.
const ImBuddy* ContactSelectionViewController::resultAt(IndexPath path) const {
  const auto& results = searchController_->resultsSource();
  if (path.row < 0 || path.row >= static_cast<int>(results.size())) return nullptr;
  return std::any_cast<ImBuddy>(&results[static_cast<std::size_t>(path.row)]);
}

void ContactSelectionViewController::selectChosenResults() {
  const auto& results = searchController_->resultsSource();
  for (std::size_t row = 0; row < results.size(); ++row)
    if (isChosen(buddyOf(results[row])))
      searchController_->searchResultsTableView().selectRow({0, static_cast<int>(row)}, false);
}

// Scans just the section the name maps to, and gives nullopt when that section does not hold the
// buddy.
std::optional<IndexPath> ContactSelectionViewController::listPath(const ImBuddy& buddy) const {
  const int section = sectionForString(buddy.username.text());
  if (section < 0 || section >= static_cast<int>(dataSource().size())) return std::nullopt;
  const Records& records = dataSource()[static_cast<std::size_t>(section)];
  for (std::size_t row = 0; row < records.size(); ++row)
    if (buddyOf(records[row]).username == buddy.username) return IndexPath{section, static_cast<int>(row)};
  return std::nullopt;
}

// Compares user names only, so a buddy whose other fields have changed since it was chosen still
// counts as the same one.
bool ContactSelectionViewController::isChosen(const ImBuddy& buddy) const {
  return std::any_of(selectedContacts_.begin(), selectedContacts_.end(),
                     [&](const ImBuddy& chosen) { return chosen.username == buddy.username; });
}

// Adding is skipped for a name already present, so tiles do not double; new names go to the end,
// which fixes the order of the tiles and of the records handed over.
void ContactSelectionViewController::choose(const ImBuddy& buddy) {
  if (!isChosen(buddy)) selectedContacts_.push_back(buddy);
  reloadFooterView();
}

// The remaining buddies keep their order, and the rebuild closes the gap by numbering the tiles
// afresh.
void ContactSelectionViewController::unchoose(const ImBuddy& buddy) {
  std::erase_if(selectedContacts_, [&](const ImBuddy& chosen) { return chosen.username == buddy.username; });
  reloadFooterView();
}

// Serves both the list and the results table. Image and text are set on every call because a
// reused cell still carries another buddy's name.
std::shared_ptr<TableViewCell> ContactSelectionViewController::buddyCell(TableView& table, const ImBuddy& buddy) {
  auto cell = std::dynamic_pointer_cast<BaseTableViewCell>(table.dequeueReusableCell("ContactListCell"));
  if (!cell) cell = View::make<BaseTableViewCell>(app(), TableCellStyle::standard, "ContactListCell");
  cell->imageView().setImage(ImageRef::bundle("chatListCellHead.png"));
  cell->textLabel().setText(buddy.username.text());
  return cell;
}

std::shared_ptr<TableViewCell> ContactSelectionViewController::cellForRow(TableView& table, IndexPath path) {
  return buddyCell(table, buddyOf(*recordAt(path)));
}

void ContactSelectionViewController::didSelectRow(TableView&, IndexPath path) {
  if (const std::any* record = recordAt(path)) choose(buddyOf(*record));
}

void ContactSelectionViewController::didDeselectRow(TableView& table, IndexPath path) {
  const std::any* record = recordAt(path);
  if (!record) return;
  // Copied out of the record before the table is touched.
  const ImBuddy buddy = buddyOf(*record);
  // A fixed name stays chosen.
  if (isBlockUsername(buddy.username.text())) {
    table.selectRow(path, false);
    return;
  }
  unchoose(buddy);
}

// Throws away the tiles and lays them out again from selectedContacts_, so a tile's index is
// always its position there. Returns early when the footer has not been built yet.
void ContactSelectionViewController::reloadFooterView() {
  if (!footerScrollView_) return;
  // Walks a copy of the subviews, because removing a tile changes the original list during the
  // loop. Subviews of other types stay.
  for (const auto& tile : std::vector<std::shared_ptr<View>>(footerScrollView_->subviews()))
    if (dynamic_cast<EMRemarkImageView*>(tile.get())) tile->removeFromSuperview();
  const Points h = footerScrollView_->frame().height;
  const auto n = static_cast<long>(selectedContacts_.size());
  // Tiles are squares as high as the strip. With a height of 45 and three buddies the content is
  // 135 wide and the tiles start at 0, 45 and 90.
  footerScrollView_->setContentSize({h * static_cast<Points>(n), h});
  for (long i = 0; i < n; ++i) {
    auto tile = View::make<EMRemarkImageView>(Rect{h * static_cast<Points>(i), 0, h, h});
    tile->setTileImage(ImageRef::bundle("chatListCellHead.png"));
    tile->setRemark(selectedContacts_[static_cast<std::size_t>(i)].username.text());
    tile->setIndex(static_cast<int>(i));
    footerScrollView_->addSubview(tile);
  }
  doneButton_->setTitle(n > 0 ? ImTexts::formatCount(app(), "doneWithCount", n) : ImTexts::text(app(), "ok"));
}

// The delegate is held by a shared pointer for the whole call and is told before the screen goes
// back. If only fixed names are chosen it still gets the call, with an empty list.
void ContactSelectionViewController::doneAction() {
  std::shared_ptr<EMChooseViewDelegate> owner = delegate();
  if (!owner) return;
  Records handed;
  for (const ImBuddy& buddy : selectedContacts_)
    if (!isBlockUsername(buddy.username.text())) handed.emplace_back(buddy);
  owner->viewControllerDidFinishSelectedSources(*this, handed);
  goBack(false);
}

}  // namespace qzv
