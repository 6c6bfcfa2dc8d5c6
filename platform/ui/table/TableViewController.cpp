/*
 * Creates the table at full screen size and makes this controller both its data source and its
 * delegate; tableView() casts the view unchecked, so an overriding loadView() must still return a
 * TableView.
 */
#include "platform/ui/table/TableViewController.h"

#include "platform/core/Application.h"
#include "platform/ui/window/Screen.h"

namespace qzv {

TableViewController::TableViewController(Application& app, TableStyle style) : ViewController(app), style_(style) {
  declareClass("TableViewController");
}

TableView& TableViewController::tableView() { return static_cast<TableView&>(*view()); }

std::shared_ptr<View> TableViewController::loadView() {
  auto table = View::make<TableView>(app(), style_);
  table->setFrame(app().shared<Screen>().bounds());
  table->setDataSource(this);
  table->setDelegate(this);
  return table;
}

}  // namespace qzv
