// What the two group lists share: a search bar over a plain table of groups
// (one 50-point "GroupCell" row a group: its icon and its subject, or its id
// when the subject is empty), a live search over the subjects whose result
// rows show the subject alone with the icon of the public flag, and a
// pull-to-refresh control. A subclass says which icon a list row has, what a
// tap on a row or a result opens and what a pull does.
//
// Owned by its stack. Main-loop thread only.
#pragma once

#include "imadmin/BaseViewController.h"
#include "platform/im/ImGroup.h"
#include "platform/ui/table/TableDataSource.h"
#include "platform/ui/table/TableDelegate.h"

#include <memory>
#include <string>
#include <vector>

namespace qzv {

class EMSearchBar;
class EMSearchDisplayController;
class ImClient;
class TableRefreshControl;
class TableView;

class GroupListBase : public BaseViewController, public TableDataSource, public TableDelegate {
 public:
  static constexpr std::string_view declaredClass = "GroupListBase";
  static constexpr Points rowHeight = 50;

  explicit GroupListBase(Application& app);
  ~GroupListBase() override;

  const std::vector<ImGroup>& dataSource() const { return dataSource_; }
  TableView* tableView() const { return tableView_.get(); }
  EMSearchBar* searchBar() const { return searchBar_.get(); }
  EMSearchDisplayController* searchController() const { return searchController_.get(); }
  // The list's text of a group: its subject, or its id when that is empty.
  static std::string listName(const ImGroup& group);

  int numberOfRows(TableView&, int) override { return static_cast<int>(dataSource_.size()); }
  std::shared_ptr<TableViewCell> cellForRow(TableView& table, IndexPath path) override;
  Points heightForRow(TableView&, IndexPath) override { return rowHeight; }
  void didSelectRow(TableView& table, IndexPath path) override;
  void didScroll(TableView&) override;
  void didEndDragging(TableView&) override;

 protected:
  void viewDidLoad() override;
  void layoutViews() override;

  virtual std::string rowIcon(const ImGroup& group) const = 0;
  virtual void openGroup(const ImGroup& group) = 0;
  virtual void openResult(const ImGroup& group) = 0;
  // The pull; `control` ends its animation when the subclass says.
  virtual void pulled(TableRefreshControl& control) = 0;

  ImClient* im() const;
  void setDataSource(std::vector<ImGroup> groups);
  static std::string iconByPublicFlag(const ImGroup& group);

 private:
  std::shared_ptr<TableViewCell> groupCell(TableView& table, const std::string& identifier, const std::string& icon,
                                           const std::string& text);

  std::vector<ImGroup> dataSource_;
  std::shared_ptr<TableView> tableView_;
  std::shared_ptr<EMSearchBar> searchBar_;
  std::shared_ptr<TableRefreshControl> refresh_;
  std::unique_ptr<EMSearchDisplayController> searchController_;
};

}  // namespace qzv
