// The add-friend screen ("friend.add"): the member types an
// instant-messaging user name and presses the bar's search button; after
// its checks (not empty; not oneself; no friend request from that user
// waiting in the request list) the typed name is the one result row, whether
// or not such a user exists. A tap on the row checks the buddy list again
// (already a buddy; a request of the member still pending), asks for a
// message and sends the friend request with the HUD up until the client
// answers: success shows a hint and goes back, failure a hint and stays.
//
// Owned by its stack. Main-loop thread only.
#pragma once

#include "platform/ui/dialog/AlertDialogDelegate.h"
#include "platform/ui/table/TableViewController.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qzv {

class ImClient;
class TextField;

class AddFriendViewController : public TableViewController, public AlertDialogDelegate {
 public:
  static constexpr std::string_view declaredClass = "AddFriendViewController";
  static constexpr Points rowHeight = 50;

  explicit AddFriendViewController(Application& app, TableStyle style = TableStyle::plain);

  // The bar's search button.
  void searchAction();
  // A buddy entry of that name whose follow state is not 0.
  bool didBuddyExist(const std::string& username) const;
  // A buddy entry of that name with follow state 0 awaiting the other's answer.
  bool hasSendBuddyRequest(const std::string& username) const;
  // The text sent with the request: "<me>：<typed>", or the invitation
  // text when nothing was typed.
  std::string requestMessage(const std::string& typed) const;
  // Sends the request to the result row's name (nothing for an empty name).
  void sendFriendApplyAtIndexPath(IndexPath path, const std::string& message);

  const std::vector<std::string>& dataSource() const { return dataSource_; }
  TextField* textField() const { return textField_.get(); }

  void alertViewClickedButtonAtIndex(AlertDialog& alert, int buttonIndex) override;

  int numberOfRows(TableView&, int) override { return static_cast<int>(dataSource_.size()); }
  std::shared_ptr<TableViewCell> cellForRow(TableView& table, IndexPath path) override;
  Points heightForRow(TableView&, IndexPath) override { return rowHeight; }
  void didSelectRow(TableView& table, IndexPath path) override;

 protected:
  void viewDidLoad() override;
  void leftTouched() override;
  void rightTouched() override;

 private:
  ImClient* im() const;
  std::string signedInName() const;
  void alert(const std::string& title, const std::string& message);
  void showMessageAlertView();

  std::vector<std::string> dataSource_;
  std::shared_ptr<View> headerView_;
  std::shared_ptr<TextField> textField_;
  std::optional<IndexPath> selectedIndexPath_;
};

}  // namespace qzv
