/*
 * Shows pages of groups in a list and leaves it to derived boards which groups are asked for. The
 * pager calls ask() for a page and holds the rows, rowsHook() hands them to the list at each
 * reload, and a tapped row pushes the group's page.
 */
#include "social/GroupListBoard.h"

#include "common/BoardOpening.h"
#include "common/OpenGroupDetail.h"
#include "common/PageLook.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/cell/TemplateCell.h"
#include "platform/ui/signal/ViewSignal.h"
#include "social/FindModel.h"
#include "social/UserGroupCreateBoard_iPhone.h"
#include "social/UserGroupInfoDetailsCell_iPhone.h"

namespace qzv {

// The pager's callback reaches ask(), which is pure virtual here, so no page may be requested
// until the derived board is constructed.
GroupListBoard::GroupListBoard(Application& app, std::string className)
    : Board(app), pages_([this](int page) { return ask(page); }) {
  declareClass(std::move(className));
  setTabbar(Tabbar::hidden);
  handle(UserGroupInfoDetailsCell_iPhone::declaredClass, "TAPPED", &GroupListBoard::openGroup);
}

void GroupListBoard::load() { findModel_ = &bindShared<FindModel>(); }

void GroupListBoard::createViews() {
  PageLook::apply(*this, "群组");
  BarButton create = BarButton::text("创建", Color::rgb(200, 100, 240), {60, 20});
  create.font = Font{.size = 15};
  create.offsetX = -30;
  showBarButton(BarSide::right, create);
}

ListView::Hook GroupListBoard::rowsHook() {
  return [this](ListView& list) {
    const Json& groups = pages_.rows();
    list.setRows(UserGroupInfoDetailsCell_iPhone::declaredClass, groups, rowHeight);
  };
}

void GroupListBoard::rightTouched() {
  if (stack()) stack()->push(Board::make<UserGroupCreateBoard_iPhone>(app()), true);
}

void GroupListBoard::reloadRows() {
  if (list_) list_->reloadData();
}

void GroupListBoard::openGroup(ViewSignal& signal) {
  TemplateCell* row = signal.sourceCell();
  // Needs a row whose data is a JSON object and a stack to push on; otherwise the tap is ignored.
  if (!row || !row->data().is_object() || !stack()) return;
  stack()->push(openBoard(app(), OpenGroupDetail{row->data()}), true);
}

}  // namespace qzv
