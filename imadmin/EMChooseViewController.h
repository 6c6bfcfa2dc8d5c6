// A general indexed choice list: records of any kind filed into the
// sections "A" to "Z" and "#" by the upper-cased text a block derives from
// each, each section ordered by a comparator block, with headers and a side
// index for the sections that hold records (all of them with showAllIndex).
// The member chooses rows in selection mode; done hands the chosen records
// to the delegate, in the order chosen, and goes back one screen. The right
// button is "down" (done) with defaultEditing, else "choose", which enters
// selection mode and, tapped again, leaves it and is done.
//
// Owned by its stack. Main-loop thread only.
#pragma once

#include "imadmin/BaseViewController.h"
#include "imadmin/EMChooseViewDelegate.h"
#include "platform/ui/table/TableDataSource.h"
#include "platform/ui/table/TableDelegate.h"

#include <any>
#include <compare>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qzv {

class TableView;

class EMChooseViewController : public BaseViewController, public TableDataSource, public TableDelegate {
 public:
  static constexpr std::string_view declaredClass = "EMChooseViewController";
  using Records = std::vector<std::any>;
  static constexpr Points defaultRowHeight = 50;

  explicit EMChooseViewController(Application& app);

  void setDelegate(const std::weak_ptr<EMChooseViewDelegate>& delegate) { delegate_ = delegate; }
  void setDefaultEditing(bool editing) { defaultEditing_ = editing; }
  void setShowAllIndex(bool show) { showAllIndex_ = show; }
  void setObjectComparisonStringBlock(std::function<std::string(const std::any&)> block) {
    objectComparisonStringBlock_ = std::move(block);
  }
  void setComparisonObjectSelector(std::function<std::weak_ordering(const std::any&, const std::any&)> block) {
    comparisonObjectSelector_ = std::move(block);
  }
  void setViewDidLoadBlock(std::function<void(EMChooseViewController&)> block) { viewDidLoadBlock_ = std::move(block); }
  void setCellForRowAtIndexPath(std::function<std::shared_ptr<TableViewCell>(TableView&, IndexPath)> block) {
    cellForRowAtIndexPath_ = std::move(block);
  }
  void setHeightForRowAtIndexPathCompletion(std::function<Points(const std::any&)> block) {
    heightForRowAtIndexPathCompletion_ = std::move(block);
  }
  void setDidSelectRowAtIndexPathCompletion(std::function<void(const std::any&)> block) {
    didSelectRowAtIndexPathCompletion_ = std::move(block);
  }

  // Files `records` (see above), replacing the section titles.
  std::vector<Records> sortRecords(const Records& records);
  // The section of `text` upper-cased, or -1 for an empty text.
  static int sectionForString(const std::string& text);

  const std::vector<Records>& dataSource() const { return dataSource_; }
  const std::vector<std::string>& sectionTitles() const { return sectionTitles_; }
  const std::vector<IndexPath>& selectedIndexPaths() const { return selectedIndexPaths_; }
  TableView* tableView() const { return tableView_.get(); }

  virtual void chooseAction();
  virtual void doneAction();

  int numberOfSections(TableView&) override { return static_cast<int>(dataSource_.size()); }
  int numberOfRows(TableView&, int section) override;
  std::shared_ptr<TableViewCell> cellForRow(TableView& table, IndexPath path) override;
  std::vector<std::string> sectionIndexTitles(TableView& table) override;
  int sectionForIndexTitle(TableView& table, const std::string& title, int index) override;
  bool canEditRow(TableView&, IndexPath) override { return true; }
  TableEditingStyle editingStyle(TableView&, IndexPath) override { return TableEditingStyle::none; }
  Points heightForRow(TableView& table, IndexPath path) override;
  Points heightForHeader(TableView& table, int section) override;
  std::shared_ptr<View> viewForHeader(TableView& table, int section) override;
  void didSelectRow(TableView& table, IndexPath path) override;
  void didDeselectRow(TableView& table, IndexPath path) override;

 protected:
  void viewDidLoad() override;
  void layoutViews() override;
  void rightTouched() override;
  virtual void loadDataSource();

  std::shared_ptr<EMChooseViewDelegate> delegate() const { return delegate_.lock(); }
  std::vector<Records>& mutableDataSource() { return dataSource_; }
  // The record at a position of the list, or null.
  const std::any* recordAt(IndexPath path) const;

 private:
  void makeRightButton();

  std::weak_ptr<EMChooseViewDelegate> delegate_;
  std::vector<Records> dataSource_;
  bool defaultEditing_ = false;
  bool showAllIndex_ = false;
  bool choosing_ = false;
  std::shared_ptr<TableView> tableView_;
  std::function<std::string(const std::any&)> objectComparisonStringBlock_;
  std::function<std::weak_ordering(const std::any&, const std::any&)> comparisonObjectSelector_;
  std::function<void(EMChooseViewController&)> viewDidLoadBlock_;
  std::function<std::shared_ptr<TableViewCell>(TableView&, IndexPath)> cellForRowAtIndexPath_;
  std::function<Points(const std::any&)> heightForRowAtIndexPathCompletion_;
  std::function<void(const std::any&)> didSelectRowAtIndexPathCompletion_;
  std::vector<std::string> sectionTitles_;
  std::vector<IndexPath> selectedIndexPaths_;
};

}  // namespace qzv
