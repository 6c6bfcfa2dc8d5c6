/*
 * Turns a flat list of calling-code records into the sections of an indexed table and raises the
 * tapped row's ready-made choice. A data change copies the list, groups it and only then reloads
 * the table, so the data-source methods answer from the grouped members alone. The sections and
 * their index titles are filled in the same pass and stay aligned: title i belongs to section i.
 * Rows hold finished choices, not records, so a selection needs no way back to the record list.
 */
#include "accounts/PrefixCell_iPhone.h"

#include "platform/ui/signal/ViewSignal.h"
#include "platform/ui/table/TableView.h"
#include "platform/ui/table/TableViewCell.h"
#include "platform/ui/view/Label.h"

namespace qzv {

namespace {

// The section of records that come without a first letter.
constexpr std::string_view unlettered = "#";
constexpr const char* rowIdentifier = "Cell";

}  // namespace

PrefixCell_iPhone::PrefixCell_iPhone(Application& app)
    : TemplateCell(app), tableView_(View::make<TableView>(app, TableStyle::plain)) {
  declareClass(declaredClass);
  tableView_->setDataSource(this);
  tableView_->setDelegate(this);
  tableView_->setSectionIndexColor(Color::black());
  tableView_->setSectionIndexBackgroundColor(Color::clear());
  addSubview(tableView_);
}

// Without an "area" the name is empty and the code 86 gives "(86)". A missing "pre_id" becomes a
// JSON null; a present one keeps its JSON type.
Json PrefixCell_iPhone::choiceFor(const Json& record) {
  const Json* area = member(record, "area");
  const std::string name = area ? textAt(*area, "area_name") : std::string();
  const Json* preId = member(record, "pre_id");
  return {{"title", name + "(" + textAt(record, "area_code") + ")"}, {"preId", preId ? *preId : Json()}};
}

void PrefixCell_iPhone::dataDidChange() {
  // Anything but an array counts as an empty list and so clears the table.
  tableData_ = data().is_array() ? data() : Json::array();
  group();
  // Each section has at least one row, so the row count never falls below this minimum.
  tableView_->setSectionIndexMinimumDisplayRowCount(static_cast<int>(keys_.size()));
  tableView_->reloadData();
}

void PrefixCell_iPhone::layoutSubviews() {
  TemplateCell::layoutSubviews();
  tableView_->setFrame(bounds());
}

// Compares each letter only with the one before and sorts nothing: A, A, B, A gives sections of 2,
// 1 and 1 rows and the keys A, B, A.
void PrefixCell_iPhone::group() {
  arrayDatas_ = Json::array();
  keys_.clear();
  Json values = Json::array();
  std::string key;
  // An empty key means that no section has been started; a record cannot bring one, since "#"
  // replaces it.
  auto close = [&] {
    if (!key.empty()) arrayDatas_.push_back({{"indexTitle", key}, {"data", values}});
  };
  for (const Json& record : tableData_) {
    std::string letter = textAt(record, "first_letter");
    if (letter.empty()) letter = std::string(unlettered);
    if (letter == key) {
      values.push_back(choiceFor(record));
      continue;
    }
    close();
    values = Json::array({choiceFor(record)});
    keys_.push_back(letter);
    key = letter;
  }
  // The last run has no following letter to close it.
  close();
}

int PrefixCell_iPhone::numberOfSections(TableView&) { return static_cast<int>(arrayDatas_.size()); }

int PrefixCell_iPhone::numberOfRows(TableView&, int section) {
  return static_cast<int>(arrayDatas_.at(static_cast<std::size_t>(section))["data"].size());
}

std::shared_ptr<TableViewCell> PrefixCell_iPhone::cellForRow(TableView& table, IndexPath path) {
  // A reused cell may still show its former row, so the text is set in both cases.
  auto cell = table.dequeueReusableCell(rowIdentifier);
  if (!cell) cell = View::make<TableViewCell>(TableCellStyle::standard, rowIdentifier);
  const Json& rows = arrayDatas_.at(static_cast<std::size_t>(path.section))["data"];
  cell->textLabel().setText(textAt(rows.at(static_cast<std::size_t>(path.row)), "title"));
  return cell;
}

std::string PrefixCell_iPhone::titleForHeader(TableView&, int section) {
  return textAt(arrayDatas_.at(static_cast<std::size_t>(section)), "indexTitle");
}

std::vector<std::string> PrefixCell_iPhone::sectionIndexTitles(TableView&) { return keys_; }

void PrefixCell_iPhone::didSelectRow(TableView&, IndexPath path) {
  // Cast to std::size_t, -1 would turn into a huge index, so negative values are turned away
  // first.
  if (path.section < 0 || path.row < 0) return;
  selectRow(static_cast<std::size_t>(path.section), static_cast<std::size_t>(path.row));
}

void PrefixCell_iPhone::selectRow(std::size_t section, std::size_t row) {
  if (section >= arrayDatas_.size()) return;
  const Json& rows = arrayDatas_[section]["data"];
  if (row >= rows.size()) return;
  raise(std::string(choiceSignal), rows[row]);
}

}  // namespace qzv
