// The calling-code table of the picker: its data is the list of calling-code
// records ({"pre_id", "first_letter", "area": {"area_name"}, "area_code"})
// in the server's order; each data change groups them into sections, one per
// run of records with the same first letter (a letter that comes back after
// another opens a further section; records without a letter are listed
// under "#"), with a section index of the letters. A
// tapped row raises the cell's signal "PrefixCell_iPhone" with the row's
// CallingCodeChoice {"title": "中国(86)", "preId": the record's "pre_id"}.
//
// Owned by the picker's list. Main-loop thread only.
#pragma once

#include "platform/core/Json.h"
#include "platform/ui/cell/TemplateCell.h"
#include "platform/ui/table/TableDataSource.h"
#include "platform/ui/table/TableDelegate.h"

#include <memory>
#include <string>
#include <vector>

namespace qzv {

class TableView;

class PrefixCell_iPhone : public TemplateCell, private TableDataSource, private TableDelegate {
 public:
  static constexpr std::string_view declaredClass = "PrefixCell_iPhone";
  static constexpr std::string_view choiceSignal = "PrefixCell_iPhone";

  explicit PrefixCell_iPhone(Application& app);

  // The CallingCodeChoice of one record.
  static Json choiceFor(const Json& record);

  // The record list last given.
  const Json& tableData() const { return tableData_; }
  // The sections in display order: {"indexTitle": letter, "data": [choices]}.
  const Json& arrayDatas() const { return arrayDatas_; }
  // The index titles, one letter per section.
  const std::vector<std::string>& keys() const { return keys_; }
  // The table that shows the sections; made with the cell.
  TableView& tableView() const { return *tableView_; }

  // Raises the choice signal for row `row` of section `section`; nothing
  // for a row that does not exist.
  void selectRow(std::size_t section, std::size_t row);

  void layoutSubviews() override;

 protected:
  void dataDidChange() override;

 private:
  void group();

  // TableDataSource and TableDelegate.
  int numberOfSections(TableView& table) override;
  int numberOfRows(TableView& table, int section) override;
  std::shared_ptr<TableViewCell> cellForRow(TableView& table, IndexPath path) override;
  std::string titleForHeader(TableView& table, int section) override;
  std::vector<std::string> sectionIndexTitles(TableView& table) override;
  void didSelectRow(TableView& table, IndexPath path) override;

  Json tableData_ = Json::array();
  Json arrayDatas_ = Json::array();
  std::vector<std::string> keys_;
  std::shared_ptr<TableView> tableView_;
};

}  // namespace qzv
