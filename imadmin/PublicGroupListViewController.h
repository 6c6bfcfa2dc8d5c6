// The public groups of the instant-messaging service ("title.publicGroup"),
// fetched whole in one answer. Loading stores the screen in the shared
// ObjectWeakContainer and starts a fetch unless one is on its way; the
// answer goes to the public list stored last (a list reopened before the
// answer receives the older fetch). A successful answer replaces the rows;
// an error keeps them and shows the error's description. A tap opens the
// public-group detail titled with the subject.
//
// Owned by its stack. Main-loop thread only.
#pragma once

#include "imadmin/GroupListBase.h"
#include "platform/im/ImError.h"

#include <vector>

namespace qzv {

class PublicGroupListViewController : public GroupListBase {
 public:
  static constexpr std::string_view declaredClass = "PublicGroupListViewController";
  explicit PublicGroupListViewController(Application& app);

  // Shows the "loadData" progress and asks for the public groups, unless an
  // answer is already on its way.
  void reloadDataSource();

 protected:
  void viewDidLoad() override;
  std::string rowIcon(const ImGroup&) const override { return "groupPublicHeader"; }
  void openGroup(const ImGroup& group) override;
  void openResult(const ImGroup& group) override { openGroup(group); }
  void pulled(TableRefreshControl& control) override;

 private:
  static void fetched(Application& app, const ImResult<std::vector<ImGroup>>& groups);
};

}  // namespace qzv
