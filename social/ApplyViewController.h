// The incoming instant-messaging requests (friend requests and applications
// to join the member's groups, filed by the application delegate) and the
// plain table screen on which the member answers them. Filing puts a new
// request at the top and keeps it in the request store of the signed-in
// instant-messaging account; a repeated friend request from the same
// applicant moves up with its new text and is not stored again. Building
// the screen's view loads the stored list in its stored order (oldest
// first), so the first filing of a run, whose reload builds the view, shows
// the stored requests with the new one last.
//
// Accept and reject answer through the ImClient without blocking: the
// spinner "sendingApply" stays over the screen until the answer, a second
// tap meanwhile does nothing, a refused answer keeps the request with the
// hint "acceptFail" / "rejectFail", and an answered one leaves the list and
// the store. Leaving posts "setupUntreatedApplyCount".
//
// One per Application (shareController / app.shared<ApplyViewController>()),
// shown by pushing it. Main-loop thread only.
#pragma once

#include "common/ApplyEntity.h"
#include "platform/core/Json.h"
#include "platform/im/ImClient.h"
#include "platform/ui/table/TableViewController.h"
#include "social/ApplyFriendCell.h"

#include <memory>
#include <string>
#include <vector>

namespace qzv {

class ApplyViewController : public TableViewController, public ApplyFriendCellDelegate {
 public:
  static constexpr bool holdsViews = true;

  explicit ApplyViewController(Application& app);

  // The one controller of `app`.
  static std::shared_ptr<ApplyViewController> shareController(Application& app);

  // Files one request {"username", "applyStyle" (0 friend, 1 group
  // invitation, 2 join application), "applyMessage", and for groups
  // "groupId", "groupname"}. Ignored without a non-empty "username".
  void addNewApply(const Json& request);
  // The requests as listed.
  const std::vector<ApplyEntity>& dataSource() const { return dataSource_; }
  // Replaces the list by the stored list of the signed-in account (empty
  // when the ImClient has no login name).
  void loadDataSourceFromLocalDB();
  // Empties the list (not the store) and reloads.
  void clear();
  // The ImClient's login name, or "".
  std::string loginUsername() const;
  // An accept or reject waits for the ImClient's answer.
  bool isAnswering() const { return answering_; }

  // The row buttons; nothing for a row beyond the list or while answering.
  void applyCellAddFriendAtIndexPath(IndexPath path) override;
  void applyCellRefuseFriendAtIndexPath(IndexPath path) override;
  // Posts "setupUntreatedApplyCount", then pops, animated.
  void back();

  int numberOfRows(TableView& table, int section) override;
  std::shared_ptr<TableViewCell> cellForRow(TableView& table, IndexPath path) override;
  Points heightForRow(TableView& table, IndexPath path) override;
  void didSelectRow(TableView& table, IndexPath path) override;

 protected:
  void viewDidLoad() override;
  void leftTouched() override;

 private:
  ImClient::Done answerDone(ApplyEntity entity, const char* failKey);
  void reload();
  std::string localized(const char* key) const;

  std::vector<ApplyEntity> dataSource_;
  bool answering_ = false;
};

}  // namespace qzv
