// How the member receives a group's messages ("title.groupSetting"). The
// owner has the push row alone and each flip of its switch ("#pushSwitch")
// applies at once. A member also has the block row ("#blockSwitch"; the push
// row hides while blocking) and applies his choices with "save": only what
// differs from the held group is sent (block or unblock first, then the push
// choice), under a progress hint that stays until the last answer; each
// successful answer updates the held group, so a repeated save sends
// nothing. Answers show "group.setting.success" or "group.setting.fail".
//
// Owned by its stack. Main-loop thread only.
#pragma once

#include "imadmin/BaseViewController.h"
#include "platform/im/ImGroup.h"
#include "platform/ui/table/TableDataSource.h"
#include "platform/ui/table/TableDelegate.h"

#include <memory>

namespace qzv {

class ImClient;
class Switch;
class TableView;

class GroupSettingViewController : public BaseViewController, public TableDataSource, public TableDelegate {
 public:
  static constexpr std::string_view declaredClass = "GroupSettingViewController";
  GroupSettingViewController(Application& app, ImGroup group);

  const ImGroup& group() const { return group_; }
  bool isOwner() const { return isOwner_; }
  TableView* tableView() const { return tableView_.get(); }
  Switch* pushSwitch() const { return pushSwitch_.get(); }
  Switch* blockSwitch() const { return blockSwitch_.get(); }

  void save();

  int numberOfRows(TableView&, int) override;
  std::shared_ptr<TableViewCell> cellForRow(TableView& table, IndexPath path) override;
  Points heightForRow(TableView&, IndexPath) override { return 50; }
  void didSelectRow(TableView& table, IndexPath path) override;

 protected:
  void viewDidLoad() override;
  void rightTouched() override;
  void viewWillDisappear(bool animated) override;
  void layoutViews() override;

 private:
  ImClient* im() const;
  bool showsBlockRow() const { return !isOwner_; }
  bool showsPushRow() const;
  void switchChanged(bool isPush);
  void applyPush();
  // One answer in: the last one ends the progress hint.
  void answered(bool ok);

  ImGroup group_;
  bool isOwner_ = false;
  int pending_ = 0;
  std::shared_ptr<TableView> tableView_;
  std::shared_ptr<Switch> pushSwitch_;
  std::shared_ptr<Switch> blockSwitch_;
};

}  // namespace qzv
