// What a table asks of the screen that fills it: its sections and rows,
// the cell of each row, section titles and the index, and whether rows can
// be deleted. The screen owns the table and outlives it (the table keeps a
// plain pointer). Main-loop thread only.
#pragma once

#include "platform/ui/table/IndexPath.h"

#include <memory>
#include <string>
#include <vector>

namespace qzv {

class TableView;
class TableViewCell;

enum class TableEditingStyle { none, remove, insert };

class TableDataSource {
 public:
  virtual ~TableDataSource() = default;
  virtual int numberOfSections(TableView&) { return 1; }
  virtual int numberOfRows(TableView& table, int section) = 0;
  // The cell of a row: one from table.dequeueReusableCell(id), or a new one.
  virtual std::shared_ptr<TableViewCell> cellForRow(TableView& table, IndexPath path) = 0;
  // A plain title for the section's header ("" for none).
  virtual std::string titleForHeader(TableView&, int /*section*/) { return {}; }
  // The titles of the side index ("A".."Z", "#"); empty for none.
  virtual std::vector<std::string> sectionIndexTitles(TableView&) { return {}; }
  // The section an index title leads to.
  virtual int sectionForIndexTitle(TableView&, const std::string& /*title*/, int index) { return index; }
  virtual bool canEditRow(TableView&, IndexPath) { return false; }
  // The person confirmed a delete (or an insert) of the row.
  virtual void commitEditing(TableView&, TableEditingStyle, IndexPath) {}
};

}  // namespace qzv
