// One public group of the instant-messaging service: its name under the
// public icon, its owner and description, and "#joinGroup", disabled until
// the group's information arrives and, for a group the member already
// joined, titled "group.joined". An open group (style publicOpenJoin) is
// joined at once and the screen goes back; a group that needs approval asks
// for a message (an empty one allowed) and sends the application, staying;
// other styles do nothing. The opener sets the title.
//
// Owned by its stack. Main-loop thread only.
#pragma once

#include "imadmin/BaseViewController.h"
#include "platform/im/ImGroup.h"
#include "platform/ui/dialog/AlertDialogDelegate.h"
#include "platform/ui/table/TableDataSource.h"
#include "platform/ui/table/TableDelegate.h"

#include <memory>
#include <optional>

namespace qzv {

class Button;
class Label;
class TableView;

class PublicGroupDetailViewController : public BaseViewController,
                                       public TableDataSource,
                                       public TableDelegate,
                                       public AlertDialogDelegate {
 public:
  static constexpr std::string_view declaredClass = "PublicGroupDetailViewController";
  PublicGroupDetailViewController(Application& app, ImGroupId groupId);

  // Whether the client's joined groups hold one of the same id and public flag.
  bool isJoined(const std::optional<ImGroup>& group) const;
  // The description row's height: its measure at 220 points in the 15-point
  // font plus 20 when that exceeds 30, else 50.
  static Points descriptionHeight(Application& app, const std::string& description);

  const ImGroupId& groupId() const { return groupId_; }
  const std::optional<ImGroup>& group() const { return group_; }
  TableView* tableView() const { return tableView_.get(); }
  Label* nameLabel() const { return nameLabel_.get(); }
  Button* footerButton() const { return footerButton_.get(); }

  void joinAction();

  int numberOfRows(TableView&, int) override { return 2; }
  std::shared_ptr<TableViewCell> cellForRow(TableView& table, IndexPath path) override;
  Points heightForRow(TableView&, IndexPath path) override;
  void didSelectRow(TableView& table, IndexPath path) override;
  void alertViewClickedButtonAtIndex(AlertDialog& alert, int buttonIndex) override;

 protected:
  void viewDidLoad() override;
  void layoutViews() override;

 private:
  void fetchGroupInfo();
  void showGroup(const ImGroup& group);
  void joinGroup();
  void applyJoin(const std::string& message);

  ImGroupId groupId_;
  std::optional<ImGroup> group_;
  std::shared_ptr<TableView> tableView_;
  std::shared_ptr<View> headerView_;
  std::shared_ptr<Label> nameLabel_;
  std::shared_ptr<View> footerView_;
  std::shared_ptr<Button> footerButton_;
};

}  // namespace qzv
