// What the two group lists share (the list of all groups and a member's
// groups, both "群组"): the page look with the right bar button "创建",
// which pushes the signed-in member's group creation; the board's "#list"
// of group rows (UserGroupInfoDetailsCell_iPhone, 80 points, one a group of
// rows()); a tapped row opening the group's page. Both hide the tab bar.
//
// Owned by its stack. Main-loop thread only.
#pragma once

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
  const Json& rows() const { return rows_; }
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
  Json& mutableRows() { return rows_; }
  FindModel& findModel() { return *findModel_; }
  std::shared_ptr<ListView>& listPointer() { return list_; }

 private:
  void openGroup(ViewSignal& signal);

  FindModel* findModel_ = nullptr;
  std::shared_ptr<ListView> list_;
  Json rows_ = Json::array();
};

}  // namespace qzv
