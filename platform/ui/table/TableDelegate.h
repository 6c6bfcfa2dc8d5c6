// What a table tells the screen that runs it and may ask it: row and header
// heights, header views, selection, the editing style of rows, and its
// scrolling (a pull-to-refresh control follows it). The screen outlives
// the table (plain pointer). Main-loop thread only.
#pragma once

#include "platform/ui/table/IndexPath.h"
#include "platform/ui/table/TableDataSource.h"
#include "platform/ui/view/Geometry.h"

#include <memory>

namespace qzv {

class TableView;
class View;

class TableDelegate {
 public:
  virtual ~TableDelegate() = default;
  // A height below 0 means the table's own rowHeight / sectionHeaderHeight.
  virtual Points heightForRow(TableView&, IndexPath) { return -1; }
  virtual Points heightForHeader(TableView&, int /*section*/) { return -1; }
  // A header view of the screen's own, or null for the plain title header.
  virtual std::shared_ptr<View> viewForHeader(TableView&, int /*section*/) { return nullptr; }
  virtual void didSelectRow(TableView&, IndexPath) {}
  virtual void didDeselectRow(TableView&, IndexPath) {}
  virtual TableEditingStyle editingStyle(TableView&, IndexPath) { return TableEditingStyle::remove; }
  virtual void didScroll(TableView&) {}
  virtual void didEndDragging(TableView&) {}
};

}  // namespace qzv
