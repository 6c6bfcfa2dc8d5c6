// The conversation list ("联系人"): every conversation the ImClient keeps,
// newest first, each row with its name (a joined group's subject), the gist
// of its latest message, its time and its unread badge. A tap opens the
// conversation screen; a swipe deletes a conversation with its messages,
// the row going only once the client removed it; the search bar filters by
// partner; pulling the list down reloads it. Conversations without messages
// are removed from the client, in one call, each time the view loads. The
// screen listens to the client from each appearance to the next
// disappearance. A host may show the lost-connection header (isConnect,
// networkChanged). No screen of the client opens it.
//
// Owned by its stack. Main-loop thread only.
#pragma once

#include "imadmin/BaseViewController.h"
#include "platform/im/ImClientDelegate.h"
#include "platform/im/ImConversation.h"
#include "platform/im/ImGroup.h"
#include "platform/ui/table/TableDataSource.h"
#include "platform/ui/table/TableDelegate.h"

#include <memory>
#include <string>
#include <vector>

namespace qzv {

class ChatListCell;
class EMSearchBar;
class EMSearchDisplayController;
class ImClient;
class TableRefreshControl;
class TableView;

class ChatListViewController : public BaseViewController,
                               public TableDataSource,
                               public TableDelegate,
                               public ImClientDelegate {
 public:
  static constexpr std::string_view declaredClass = "ChatListViewController";
  explicit ChatListViewController(Application& app);
  ~ChatListViewController() override;

  // Newest latest message first (a conversation without one counts as 0);
  // equal times keep the client's order.
  static std::vector<ImConversation> sortedConversations(std::vector<ImConversation> conversations);
  // The gist of the latest message's last body: a text with its face codes
  // as emoji, the localized "图片", "录像", "地址" or "声音", else "".
  static std::string subTitleMessageByConversation(Application& app, const ImConversation& conversation);
  // The message time text of the latest message, "" without one.
  static std::string lastMessageTimeByConversation(Application& app, const ImConversation& conversation);

  const std::vector<ImConversation>& dataSource() const { return dataSource_; }
  TableView* tableView() const { return tableView_.get(); }
  EMSearchBar* searchBar() const { return searchBar_.get(); }
  EMSearchDisplayController* searchController() const { return searchController_.get(); }
  View* networkStateView() const { return networkStateView_.get(); }

  // Reloads the list from the client and hides the screen's HUD.
  void refreshDataSource();
  void isConnect(bool connected);
  void networkChanged(ImConnectionState state);

  // TableDataSource / TableDelegate of the list.
  int numberOfRows(TableView&, int) override { return static_cast<int>(dataSource_.size()); }
  std::shared_ptr<TableViewCell> cellForRow(TableView& table, IndexPath path) override;
  bool canEditRow(TableView&, IndexPath) override { return true; }
  void commitEditing(TableView& table, TableEditingStyle style, IndexPath path) override;
  Points heightForRow(TableView&, IndexPath) override;
  void didSelectRow(TableView& table, IndexPath path) override;
  void didScroll(TableView&) override;
  void didEndDragging(TableView&) override;

  // ImClientDelegate
  void didChangeUnreadCount() override { refreshDataSource(); }
  void didUpdateGroupList(const ImResult<std::vector<ImGroup>>&) override { refreshDataSource(); }
  void willReceiveOfflineMessages() override;
  void didReceiveOfflineMessages(const std::vector<ImMessagePtr>&) override;

 protected:
  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void layoutViews() override;

 private:
  ImClient* im() const;
  std::vector<ImConversation> loadDataSource() const;
  void removeEmptyConversationsFromDB();
  void registerNotifications();
  void unregisterNotifications();
  std::shared_ptr<TableViewCell> fillCell(std::shared_ptr<ChatListCell> cell, const ImConversation& conversation,
                                          int row);
  // The joined group of a group conversation, if the client holds it.
  std::optional<ImGroup> joinedGroup(const ImConversation& conversation) const;
  void openConversation(const ImConversation& conversation, std::string title);
  void makeNetworkStateView();

  std::vector<ImConversation> dataSource_;
  std::shared_ptr<TableView> tableView_;
  std::shared_ptr<EMSearchBar> searchBar_;
  std::shared_ptr<TableRefreshControl> refresh_;
  std::shared_ptr<View> networkStateView_;
  std::unique_ptr<EMSearchDisplayController> searchController_;
  bool listening_ = false;
};

}  // namespace qzv
