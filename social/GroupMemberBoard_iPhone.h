// A group's member list ("群成员管理"): a plain table with one section per
// role (the first three of the reply) and a search bar whose results are
// the members whose nick contains the text, each with its section's role.
// It fetches the members each time it comes on screen, back in viewing
// mode. The owner and admins get a manage button in the bar: in manage mode
// rows show "管理" by GroupMemberSections' rule and its sheet sets or takes
// the admin role or removes the member at once; an accepted change clears
// the shared FindModel's loaded flag and fetches again, staying in manage
// mode. A tapped row opens the member's page.
//
// Owned by its stack. Main-loop thread only.
#pragma once

#include "platform/ui/board/Board.h"
#include "platform/ui/dialog/ChoiceSheetDelegate.h"
#include "platform/ui/table/SearchBar.h"
#include "platform/ui/table/TableDataSource.h"
#include "platform/ui/table/TableDelegate.h"
#include "social/GroupMemberSections.h"

#include <memory>
#include <string>

namespace qzv {

class FindModel;
class SearchDisplayController;
class TableView;

class GroupMemberBoard_iPhone : public Board,
                                public TableDataSource,
                                public TableDelegate,
                                public ChoiceSheetDelegate,
                                public SearchBarDelegate {
 public:
  static constexpr std::string_view declaredClass = "GroupMemberBoard_iPhone";
  // `role`: the viewer's GroupRole in the group `gid`.
  GroupMemberBoard_iPhone(Application& app, std::string gid, int role);
  ~GroupMemberBoard_iPhone() override;

  bool isManaging() const { return managing_; }
  TableView* table() const { return table_.get(); }
  SearchDisplayController* searchDisplay() const { return search_.get(); }
  const GroupMemberSections& sections() const { return sections_; }

  void choiceSheetClickedButtonAtIndex(ChoiceSheet& sheet, int index) override;
  // Live search: the results for each change of the typed text.
  void searchBarTextDidChange(SearchBar& bar, const std::string& text) override;

 protected:
  // The list of `gid` under `rules`; `clearsLoaded`: an accepted change
  // clears the shared FindModel's loaded flag.
  GroupMemberBoard_iPhone(Application& app, std::string gid, int role, GroupMemberSections::Rules rules,
                          bool clearsLoaded);

  void load() override;
  void createViews() override;
  void layoutViews() override;
  void willAppear() override;
  void deleteViews() override;
  void rightTouched() override;

 private:
  bool canManage() const;
  std::shared_ptr<TableViewCell> rowCell(TableView& table, const GroupMemberSections::Row& row);
  void manage(const GroupMemberSections::Row& row);
  void openMember(const GroupMemberSections::Row& row);
  void changed(const ApiReply& reply);

  // TableDataSource and TableDelegate of the sectioned table.
  int numberOfSections(TableView& table) override;
  int numberOfRows(TableView& table, int section) override;
  std::shared_ptr<TableViewCell> cellForRow(TableView& table, IndexPath path) override;
  std::string titleForHeader(TableView& table, int section) override;
  Points heightForRow(TableView& table, IndexPath path) override;
  void didSelectRow(TableView& table, IndexPath path) override;

  std::string gid_;
  int role_;
  GroupMemberSections::Rules rules_;
  bool clearsLoaded_;
  bool managing_ = false;
  GroupMemberSections sections_;
  std::vector<GroupMemberSections::Row> results_;
  GroupMemberSections::Row item_;
  FindModel* findModel_ = nullptr;
  std::shared_ptr<TableView> table_;
  std::shared_ptr<SearchBar> bar_;
  std::unique_ptr<SearchDisplayController> search_;
};

}  // namespace qzv
