// What the two group lists share (the list of all groups and a member's
// groups, both "群组"): the page look with the right bar button "创建",
// which pushes the signed-in member's group creation; the board's "#list"
// of group rows (UserGroupInfoDetailsCell_iPhone, 80 points, one a group of
// rows()), kept by the board's pager over ask(); a tapped row opening the
// group's page. Both hide the tab bar.
//
// Owned by its stack. Main-loop thread only.
#pragma once

#include "common/Pager.h"
#include "platform/core/Json.h"
#include "platform/ui/board/Board.h"
#include "platform/ui/list/ListView.h"

#include <memory>

namespace qzv {

class FindModel;

class GroupListBoard : public Board {
 public:
  static constexpr Points rowHeight = 80;

  // The groups shown, in reply order.
  const Json& rows() const { return pages_.rows(); }
  ListView* list() const { return list_.get(); }

 protected:
  GroupListBoard(Application& app, std::string className);

  void load() override;
  // Gives the page its look; a derived board then makes its list with rowsHook().
  void createViews() override;
  // Fills a list with the rows.
  ListView::Hook rowsHook();
  void deleteViews() override { list_.reset(); }
  void unload() override { list_.reset(); }
  void rightTouched() override;

  void reloadRows();
  // Sends the request for `page` of the groups.
  virtual ApiMessagePtr ask(int page) = 0;
  FindModel& findModel() { return *findModel_; }
  std::shared_ptr<ListView>& listPointer() { return list_; }

  Pager pages_;

 private:
  void openGroup(ViewSignal& signal);

  FindModel* findModel_ = nullptr;
  std::shared_ptr<ListView> list_;
};

}  // namespace qzv
