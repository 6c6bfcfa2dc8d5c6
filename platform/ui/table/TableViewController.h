// A plain screen whose view is a table it fills itself: the controller is
// the table's data source and delegate (override what the screen needs).
// It lives in a BoardStack like a board and pushes boards and plain
// screens alike.
//
// Owned through shared_ptr by its stack. Copying is deleted. Main-loop
// thread only.
#pragma once

#include "platform/ui/board/ViewController.h"
#include "platform/ui/table/TableView.h"

#include <memory>

namespace qzv {

class TableViewController : public ViewController, public TableDataSource, public TableDelegate {
 public:
  TableViewController(Application& app, TableStyle style = TableStyle::plain);

  // The table (the view, made on first use).
  TableView& tableView();

  int numberOfRows(TableView&, int) override { return 0; }
  std::shared_ptr<TableViewCell> cellForRow(TableView&, IndexPath) override { return nullptr; }

 protected:
  std::shared_ptr<View> loadView() override;

 private:
  TableStyle style_;
};

}  // namespace qzv
