// The instant-messaging groups the signed-in member joined, in the client's
// order, with "#createGroup" (the group creation) and "#publicGroups" (the
// public list) in the bar. A tap opens the group's conversation titled with
// its subject; a search result opens it untitled. Pulling asks the client
// for the member's groups: only an error-free answer replaces the rows. The
// screen listens to the client from view load until it goes: an error-free
// group-information update and every group-list update rebuild the rows.
//
// Owned by its stack (the contact list keeps one). Main-loop thread only.
#pragma once

#include "imadmin/GroupListBase.h"
#include "platform/im/ImClientDelegate.h"

namespace qzv {

class GroupListViewController : public GroupListBase, public ImClientDelegate {
 public:
  static constexpr std::string_view declaredClass = "GroupListViewController";
  explicit GroupListViewController(Application& app);
  ~GroupListViewController() override;

  // Refills the rows from the client's joined groups.
  void reloadDataSource();
  void createGroup();
  void showPublicGroupList();

  void didUpdateGroupInfo(const ImResult<ImGroup>& group) override;
  void didUpdateGroupList(const ImResult<std::vector<ImGroup>>&) override { reloadDataSource(); }

 protected:
  void viewDidLoad() override;
  std::string rowIcon(const ImGroup& group) const override { return iconByPublicFlag(group); }
  void openGroup(const ImGroup& group) override { openChat(group, group.subject); }
  void openResult(const ImGroup& group) override { openChat(group, ""); }
  void pulled(TableRefreshControl& control) override;

 private:
  void openChat(const ImGroup& group, std::string title);

  bool listening_ = false;
};

}  // namespace qzv
