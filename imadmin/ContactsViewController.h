// The contact list: the signed-in member's instant-messaging buddies (follow
// state not 0, the member's own entry added) in the sections "A" to "Z" and
// "#" by the pinyin initial of their user names, under two fixed rows: the
// request list with a badge of its size, and the groups. A tap on a buddy
// opens the conversation; a swipe deletes the buddy and a long press offers
// to block it, each answered by the client before its row goes (a failure
// keeps the row with a hint); the member's own entry can be neither chatted
// with nor deleted nor blocked. The search bar filters by user name;
// pulling down asks the client to fetch the buddy list (the list itself is
// rebuilt only by reloadDataSource, which the host calls).
//
// Owned by its stack. Main-loop thread only.
#pragma once

#include "imadmin/BaseTableCellDelegate.h"
#include "imadmin/BaseViewController.h"
#include "platform/im/ImBuddy.h"
#include "platform/ui/dialog/ChoiceSheetDelegate.h"
#include "platform/ui/table/TableDataSource.h"
#include "platform/ui/table/TableDelegate.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qzv {

class EMSearchBar;
class EMSearchDisplayController;
class GroupListViewController;
class ImClient;
class Label;
class TableRefreshControl;
class TableView;

class ContactsViewController : public BaseViewController,
                               public TableDataSource,
                               public TableDelegate,
                               public BaseTableCellDelegate,
                               public ChoiceSheetDelegate {
 public:
  static constexpr std::string_view declaredClass = "ContactsViewController";
  static constexpr Points rowHeight = 50;

  explicit ContactsViewController(Application& app);
  ~ContactsViewController() override;

  // One list per title of IndexCollation, each in order of its upper-cased
  // pinyin initial (equal initials keep their order); a name without pinyin
  // files under "#".
  static std::vector<std::vector<ImBuddy>> sortDataArray(const std::vector<ImBuddy>& buddies);
  // The filing key of a user name: the first character of its pinyin, "" for none.
  static std::string sortKey(const std::string& username);

  // Rebuilds the lists from the client and reloads the table.
  void reloadDataSource();
  // Refreshes the request badge from the shared request list.
  void reloadApplyView();
  // Pushes the add-friend screen.
  void addFriendAction();

  const std::vector<ImBuddy>& contactsSource() const { return contactsSource_; }
  const std::vector<std::vector<ImBuddy>>& dataSource() const { return dataSource_; }
  TableView* tableView() const { return tableView_.get(); }
  GroupListViewController* groupController() const { return groupController_.get(); }
  EMSearchBar* searchBar() const { return searchBar_.get(); }
  EMSearchDisplayController* searchController() const { return searchController_.get(); }
  Label* unapplyCountLabel() const { return unapplyCountLabel_.get(); }

  // BaseTableCellDelegate: a long press on a buddy's row offers to block it.
  void cellImageViewLongPressAtIndexPath(IndexPath path) override;
  void choiceSheetClickedButtonAtIndex(ChoiceSheet& sheet, int index) override;

  // TableDataSource / TableDelegate (section 0: the two fixed rows).
  int numberOfSections(TableView&) override { return static_cast<int>(dataSource_.size()) + 1; }
  int numberOfRows(TableView& table, int section) override;
  std::shared_ptr<TableViewCell> cellForRow(TableView& table, IndexPath path) override;
  std::vector<std::string> sectionIndexTitles(TableView& table) override;
  int sectionForIndexTitle(TableView& table, const std::string& title, int index) override;
  bool canEditRow(TableView&, IndexPath path) override { return path.section > 0; }
  void commitEditing(TableView& table, TableEditingStyle style, IndexPath path) override;
  Points heightForRow(TableView&, IndexPath) override { return rowHeight; }
  Points heightForHeader(TableView& table, int section) override;
  std::shared_ptr<View> viewForHeader(TableView& table, int section) override;
  void didSelectRow(TableView& table, IndexPath path) override;
  void didScroll(TableView&) override;
  void didEndDragging(TableView&) override;

 protected:
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void layoutViews() override;

 private:
  ImClient* im() const;
  std::string signedInName() const;
  bool isSelf(const ImBuddy& buddy) const;
  const ImBuddy* buddyAt(IndexPath path) const;
  std::shared_ptr<TableViewCell> buddyCell(TableView& table, const ImBuddy& buddy, std::optional<IndexPath> path);
  void openChat(const ImBuddy& buddy);
  void showAlert(const std::string& messageKey);
  // Takes the buddy's entry out of its section and the flat list, and its row
  // out of the table (faded). False when it is no longer listed.
  bool removeListed(const std::string& username);
  void deleteBuddy(const ImBuddy& buddy);
  void blockBuddy(const ImBuddy& buddy);

  std::optional<IndexPath> currentLongPressIndex_;
  std::vector<ImBuddy> contactsSource_;
  std::vector<std::vector<ImBuddy>> dataSource_;
  std::vector<std::string> sectionTitles_;
  std::shared_ptr<Label> unapplyCountLabel_;
  std::shared_ptr<TableView> tableView_;
  std::shared_ptr<EMSearchBar> searchBar_;
  std::shared_ptr<TableRefreshControl> refresh_;
  std::shared_ptr<GroupListViewController> groupController_;
  std::unique_ptr<EMSearchDisplayController> searchController_;
};

}  // namespace qzv
