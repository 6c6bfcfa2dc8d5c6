// The contacts tab ("联系人"), first board of the root board's route
// "people": two tabs over one list ("#list"). The friends tab ("people")
// starts with the search-bar row, whose field presents a new friend search,
// and pages the signed-in member's friends, 20 a page, with a load-more
// footer while "page_no" is below "total_page"; the groups tab ("group")
// lists the member's groups in one reply, without a footer. The bar's
// "添加" pushes the add-friends page; a friend row, or a member picked on
// the search page ("searchUser"), opens that member's page; a group row
// opens the group's page. Each tab keeps its own rows and takes only the
// replies to its own requests, so a search or the other tab's late reply
// never changes what it shows. A tab is fetched from page 1 when it is
// chosen and when the board appears with that tab's model not loaded.
// Failures take the tip down and show "网络错误！"; refusals show nothing.
//
// Owned by its stack; lives for the run. Main-loop thread only.
#pragma once

#include "common/Pager.h"
#include "platform/core/Json.h"
#include "platform/ui/board/Board.h"

#include <memory>
#include <string>

namespace qzv {

class FindModel;
class ListView;
class PeopleModel;

class UserPeopleBoard_iPhone : public Board {
 public:
  static constexpr std::string_view declaredClass = "UserPeopleBoard_iPhone";
  static constexpr int pageSize = 20;

  explicit UserPeopleBoard_iPhone(Application& app);

  // "people" or "group".
  const std::string& type() const { return type_; }
  // The friends' last page that arrived; 0 before the first.
  int pageNo() const { return friends_.page(); }
  // The records of the tab shown: friends or groups.
  const Json& peopleArray() const { return type_ == groupTab ? groupArray_ : friends_.rows(); }
  ListView* list() const { return list_.get(); }

 protected:
  void load() override;
  void unload() override;
  void createViews() override;
  void willAppear() override;
  void deleteViews() override { list_.reset(); }
  void rightTouched() override;

 private:
  static constexpr const char* peopleTab = "people";
  static constexpr const char* groupTab = "group";

  void showMarks();
  void reloadRows(ListView& list);
  void askGroups();
  void chooseFriends();
  void chooseGroups();
  void loadMore();
  void hideFooter();
  void endLoading();
  void presentSearch();
  void openMember(const Json& user);
  void openGroup(ViewSignal& signal);
  void friendsArrived(const ApiReply& reply);
  void groupsArrived(const ApiReply& reply);

  PeopleModel* peopleModel_ = nullptr;
  FindModel* findModel_ = nullptr;
  std::shared_ptr<ListView> list_;
  Json groupArray_ = Json::array();
  Pager friends_;
  std::string type_ = peopleTab;
};

}  // namespace qzv
