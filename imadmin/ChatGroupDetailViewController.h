// The administration page of one instant-messaging group: a grid of its
// occupants ("#occupants", tiles "#tile-<name>") with the add tile
// ("#addOccupant") where the viewer may add, the group's id and "n / max"
// occupant count, the message setting, the renaming and (owner only) the ban
// list, and under them "#clearMessages" and "#destroyGroup" (owner) or
// "#leaveGroup". What the viewer may do follows GroupRights; until the
// group's information arrives the rows are those of a non-owner. The owner's
// long press on another occupant's tile offers removal and ban. The held
// group is replaced by the one each successful change returns; a removal or
// ban takes out that occupant's tile when it completes. Clearing deletes the
// group conversation's messages in the client and posts "RemoveAllMessages"
// (object: the group id); a destroy or leave that succeeds posts "ExitGroup"
// (object: the group id), which closes the group's conversation screen and
// this page with it. "GroupBansChanged" redraws the grid from the held group.
//
// Owned by its stack. Main-loop thread only.
#pragma once

#include "imadmin/BaseViewController.h"
#include "imadmin/EMChooseViewDelegate.h"
#include "imadmin/GroupRights.h"
#include "platform/im/ImClientDelegate.h"
#include "platform/im/ImGroup.h"
#include "platform/ui/dialog/AlertDialogDelegate.h"
#include "platform/ui/dialog/ChoiceSheetDelegate.h"
#include "platform/ui/table/TableDataSource.h"
#include "platform/ui/table/TableDelegate.h"

#include <memory>
#include <string>
#include <vector>

namespace qzv {

class Button;
class ContactView;
class ImClient;
class ScrollView;
class TableView;

class ChatGroupDetailViewController : public BaseViewController,
                                      public TableDataSource,
                                      public TableDelegate,
                                      public ImClientDelegate,
                                      public EMChooseViewDelegate,
                                      public AlertDialogDelegate,
                                      public ChoiceSheetDelegate {
 public:
  static constexpr std::string_view declaredClass = "ChatGroupDetailViewController";
  ChatGroupDetailViewController(Application& app, ImGroup group);
  // The joined group of that id, else a group the client makes from the id.
  static std::shared_ptr<ChatGroupDetailViewController> withGroupId(Application& app, const ImGroupId& id);
  ~ChatGroupDetailViewController() override;

  const ImGroup& chatGroup() const { return chatGroup_; }
  const std::vector<std::string>& dataSource() const { return dataSource_; }
  int occupantType() const { return rights_.owner ? 0 : 1; }
  const GroupRights& rights() const { return rights_; }
  TableView* tableView() const { return tableView_.get(); }
  ScrollView* scrollView() const { return scrollView_.get(); }
  Button* addButton() const { return addButton_.get(); }
  // The tile of occupant `name` in the grid, or null.
  ContactView* tileOf(const std::string& name) const;

  // The owner's choice sheet for the tile (nothing on his own tile or for others).
  void showTileChoices(ContactView& tile);
  void addOccupants();
  void clearMessages();
  void destroyOrLeave();

  int numberOfRows(TableView&, int) override { return rights_.banList ? 6 : 5; }
  std::shared_ptr<TableViewCell> cellForRow(TableView& table, IndexPath path) override;
  Points heightForRow(TableView&, IndexPath path) override;
  void didSelectRow(TableView& table, IndexPath path) override;

  void didUpdateIgnoredGroups(const ImResult<std::vector<ImGroupId>>& ignored) override;
  void viewControllerDidFinishSelectedSources(EMChooseViewController& chooser,
                                              const std::vector<std::any>& selected) override;
  void alertViewClickedButtonAtIndex(AlertDialog& alert, int buttonIndex) override;
  void choiceSheetClickedButtonAtIndex(ChoiceSheet& sheet, int index) override;

 protected:
  void viewDidLoad() override;
  void layoutViews() override;

 private:
  ImClient* im() const;
  void fetchGroupInfo();
  // Takes `group` as the held group and redraws everything from it.
  void reloadData(ImGroup group);
  void layoutGrid();
  void updateFooter();
  void removeOccupant(const std::string& name);
  void banOccupant(const std::string& name);
  // The answer of a removal or ban of `name`.
  void occupantGone(const std::string& name, const ImResult<ImGroup>& group);
  std::shared_ptr<Button> footerButton(const char* id, const char* key, Color color, Rect frame);

  ImGroup chatGroup_;
  GroupRights rights_;
  std::vector<std::string> dataSource_;
  std::string selectedContact_;
  std::shared_ptr<TableView> tableView_;
  std::shared_ptr<ScrollView> scrollView_;
  std::shared_ptr<Button> addButton_;
  std::shared_ptr<View> footerView_;
  std::shared_ptr<Button> clearButton_;
  std::shared_ptr<Button> destroyButton_;
  std::shared_ptr<Button> leaveButton_;
  bool listening_ = false;
};

}  // namespace qzv
