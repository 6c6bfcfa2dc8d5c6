/*
 * Files the delegate's records into titled sections and keeps the member's choice as a list of
 * index paths. On loading, viewDidLoad prepares the table and then loadDataSource asks the
 * delegate for records, passes them through sortRecords and reloads. dataSource_ and
 * sectionTitles_ are matched by index, and the table callbacks rely on that. Taps add to
 * selectedIndexPaths_, which doneAction turns back into records for the delegate before leaving
 * the screen. The blocks and flags are read while the view loads, so the host sets them earlier.
 */
#include "imadmin/EMChooseViewController.h"

#include "imadmin/ImSectionHeader.h"
#include "imadmin/ImTexts.h"
#include "platform/core/Application.h"
#include "platform/ui/table/IndexCollation.h"
#include "platform/ui/table/TableView.h"
#include "platform/ui/table/TableViewCell.h"
#include "platform/ui/tips/ScreenHud.h"
#include "platform/ui/view/Label.h"

#include <algorithm>

namespace qzv {

namespace {


// Changes only the bytes a to z, whatever the locale, so digits and the bytes of UTF-8 characters
// stay as they are: "li4" becomes "LI4".
std::string upperAscii(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

}  // namespace

EMChooseViewController::EMChooseViewController(Application& app) : BaseViewController(app) {
  declareClass(declaredClass);
}

void EMChooseViewController::rightTouched() {
  if (defaultEditing_)
    doneAction();
  else
    chooseAction();
}

// Returns -1 for an empty text so that callers can tell it from a real section; sortRecords files
// such records under the "other" section.
int EMChooseViewController::sectionForString(const std::string& text) {
  if (text.empty()) return -1;
  return static_cast<int>(IndexCollation::sectionForString(upperAscii(text)));
}

// Returns one list per title, empty ones included, so positions match sectionTitles_. Without the
// string block no record is filed and each list comes back empty; without the comparator the
// records keep their incoming order.
std::vector<EMChooseViewController::Records> EMChooseViewController::sortRecords(const Records& records) {
  sectionTitles_ = IndexCollation::sectionTitles();
  std::vector<Records> sections(sectionTitles_.size());
  if (objectComparisonStringBlock_)
    for (const std::any& record : records) {
      const int section = sectionForString(objectComparisonStringBlock_(record));
      sections[static_cast<std::size_t>(section < 0 ? IndexCollation::kOtherSection : section)].push_back(record);
    }
  if (comparisonObjectSelector_)
    for (Records& section : sections)
      std::stable_sort(section.begin(), section.end(), [this](const std::any& a, const std::any& b) {
        return comparisonObjectSelector_(a, b) < 0;
      });
  return sections;
}

void EMChooseViewController::loadDataSource() {
  std::shared_ptr<EMChooseViewDelegate> owner = delegate();
  // With the delegate gone there is nothing to load, and returning here comes before the progress
  // is shown.
  if (!owner) return;
  ScreenHud& hud = app().shared<ScreenHud>();
  hud.showHudInView(*this, *view(), ImTexts::text(app(), "loadData"));
  std::optional<Records> records = owner->viewControllerLoadDataSource(*this);
  // An empty optional adds no sections and leaves the titles unset, while an empty list of records
  // still adds one empty section per title.
  if (records) {
    std::vector<Records> sections = sortRecords(*records);
    dataSource_.insert(dataSource_.end(), sections.begin(), sections.end());
  }
  hud.hideHud(*this);
  if (tableView_) tableView_->reloadData();
}

void EMChooseViewController::makeRightButton() {
  // The condition groups as (defaultEditing_ || choosing_), so "down" stands for either way of
  // being in selection mode.
  const std::string key = defaultEditing_ || choosing_ ? "down" : "choose";
  navigationItem().setButton(BarSide::right, BarButton::text(ImTexts::text(app(), key), {}, {60, 40}));
}

void EMChooseViewController::viewDidLoad() {
  makeRightButton();
  tableView_ = View::make<TableView>(app(), TableStyle::plain);
  tableView_->setId("chooseList");
  tableView_->setBackgroundColor(Color::white(1));
  tableView_->setTableFooterView(View::make<View>());
  tableView_->setAllowsMultipleSelectionDuringEditing(true);
  tableView_->setDataSource(this);
  tableView_->setDelegate(this);
  view()->addSubview(tableView_);
  if (defaultEditing_) tableView_->setEditing(true, true);
  // Runs before the records are loaded, so the block can still set the filing and sorting blocks
  // that loadDataSource will use.
  if (viewDidLoadBlock_) viewDidLoadBlock_(*this);
  loadDataSource();
}

void EMChooseViewController::layoutViews() {
  if (tableView_) tableView_->setFrame(view()->bounds());
}

// Works as a toggle: the first tap enters selection mode, the second leaves it and finishes. The
// button is rebuilt after the flag flips because its title depends on it.
void EMChooseViewController::chooseAction() {
  choosing_ = !choosing_;
  makeRightButton();
  if (!tableView_) return;
  tableView_->setEditing(choosing_, true);
  if (!choosing_) doneAction();
}

// Walks selectedIndexPaths_ in tap order, not list order, and drops paths that no longer lead to a
// record. The screen is left even when the delegate is gone; otherwise the delegate is answered
// first.
void EMChooseViewController::doneAction() {
  if (std::shared_ptr<EMChooseViewDelegate> owner = delegate()) {
    Records chosen;
    for (const IndexPath& path : selectedIndexPaths_)
      if (const std::any* record = recordAt(path)) chosen.push_back(*record);
    owner->viewControllerDidFinishSelectedSources(*this, chosen);
  }
  goBack(true);
}

// Checks both bounds, so negative or outdated positions give null. The pointer leads into
// dataSource_ and must not be kept across a change of the list.
const std::any* EMChooseViewController::recordAt(IndexPath path) const {
  if (path.section < 0 || path.section >= static_cast<int>(dataSource_.size())) return nullptr;
  const Records& section = dataSource_[static_cast<std::size_t>(path.section)];
  if (path.row < 0 || path.row >= static_cast<int>(section.size())) return nullptr;
  return &section[static_cast<std::size_t>(path.row)];
}

int EMChooseViewController::numberOfRows(TableView&, int section) {
  return static_cast<int>(dataSource_.at(static_cast<std::size_t>(section)).size());
}

std::shared_ptr<TableViewCell> EMChooseViewController::cellForRow(TableView& table, IndexPath path) {
  if (cellForRowAtIndexPath_) return cellForRowAtIndexPath_(table, path);
  // The fallback cell is handed over without any record's text, so a host that wants content
  // supplies the cell block.
  if (auto reused = table.dequeueReusableCell("Cell")) return reused;
  return View::make<TableViewCell>(TableCellStyle::subtitle, "Cell");
}

// Leaves out empty sections unless showAllIndex_ is set, so a position in this index need not be a
// section number.
std::vector<std::string> EMChooseViewController::sectionIndexTitles(TableView&) {
  std::vector<std::string> titles;
  for (std::size_t i = 0; i < sectionTitles_.size() && i < dataSource_.size(); ++i)
    if (showAllIndex_ || !dataSource_[i].empty()) titles.push_back(sectionTitles_[i]);
  return titles;
}

// Looks the title up instead of trusting the index. With records only under "B" and "#", the side
// index holds two titles; a tap on "#" arrives as index 1, but its section is 26.
int EMChooseViewController::sectionForIndexTitle(TableView&, const std::string& title, int index) {
  for (std::size_t i = 0; i < sectionTitles_.size() && i < dataSource_.size(); ++i)
    if (sectionTitles_[i] == title) return static_cast<int>(i);
  return index;
}

Points EMChooseViewController::heightForRow(TableView&, IndexPath path) {
  const std::any* record = recordAt(path);
  return heightForRowAtIndexPathCompletion_ && record ? heightForRowAtIndexPathCompletion_(*record) : defaultRowHeight;
}

// Uses the same condition as viewForHeader, so an empty section gets neither height nor view;
// change both together.
Points EMChooseViewController::heightForHeader(TableView&, int section) {
  return showAllIndex_ || !dataSource_.at(static_cast<std::size_t>(section)).empty() ? ImSectionHeader::height : 0;
}

std::shared_ptr<View> EMChooseViewController::viewForHeader(TableView&, int section) {
  if (!showAllIndex_ && dataSource_.at(static_cast<std::size_t>(section)).empty()) return nullptr;
  return ImSectionHeader::make(view()->bounds().width, sectionTitles_.at(static_cast<std::size_t>(section)));
}

void EMChooseViewController::didSelectRow(TableView&, IndexPath path) {
  // A tap block takes over completely: the row is not recorded, so doneAction will not hand it
  // over.
  if (didSelectRowAtIndexPathCompletion_) {
    if (const std::any* record = recordAt(path)) didSelectRowAtIndexPathCompletion_(*record);
    return;
  }
  // The check keeps a path from being listed twice, which would hand its record over twice.
  if (std::find(selectedIndexPaths_.begin(), selectedIndexPaths_.end(), path) == selectedIndexPaths_.end())
    selectedIndexPaths_.push_back(path);
}

void EMChooseViewController::didDeselectRow(TableView&, IndexPath path) { std::erase(selectedIndexPaths_, path); }

}  // namespace qzv
