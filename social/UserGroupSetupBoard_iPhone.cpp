/*
 * Shows the settings rows that fit the viewer's role and carries out their actions. The group ids
 * and the role are fixed at construction, while the switch value show_ is refreshed at each
 * appearance. Opening a row pushes another page; dissolving and leaving send a request through the
 * shared FindModel, and both replies end in the same handler, left.
 */
#include "social/UserGroupSetupBoard_iPhone.h"

#include "accounts/CurrentUserStore.h"
#include "common/PageLook.h"
#include "platform/ui/board/BoardStack.h"
#include "social/FindController.h"
#include "social/FindModel.h"
#include "social/GroupAddBoard_iPhone.h"
#include "social/GroupMemberBoard_iPhone.h"
#include "social/GroupMessageManageBoard_iPhone.h"
#include "social/GroupRecord.h"
#include "social/GroupSwitchStore.h"

namespace qzv {

namespace {

constexpr std::string_view openRow = "height:40px";
constexpr std::string_view closedRow = "height:0px";

}  // namespace

UserGroupSetupBoard_iPhone::UserGroupSetupBoard_iPhone(Application& app, std::string show, std::string gid, int role,
                                                       std::string hxGid)
    : Board(app), show_(std::move(show)), gid_(std::move(gid)), role_(role), hxGid_(std::move(hxGid)) {
  declareClass(declaredClass);
  setTabbar(Tabbar::hidden);
  handle(declaredClass, "message", &UserGroupSetupBoard_iPhone::openSwitch);
  handle(declaredClass, "manage", [this](ViewSignal&) {
    // Written this->app() because the constructor's parameter app hides the method of that name
    // inside these lambdas.
    if (stack()) stack()->push(Board::make<GroupMemberBoard_iPhone>(this->app(), gid_, role_), true);
  });
  handle(declaredClass, "add", [this](ViewSignal&) {
    if (stack()) stack()->push(Board::make<GroupAddBoard_iPhone>(this->app(), gid_), true);
  });
  handle(declaredClass, "delGroup", &UserGroupSetupBoard_iPhone::dissolve);
  handle(declaredClass, "exitGroup", &UserGroupSetupBoard_iPhone::leave);
  const ReplyRules rules{.refusalText = std::string(failedText)};
  onReply(FindController::delGroup, &UserGroupSetupBoard_iPhone::left, rules);
  onReply(FindController::delMember, &UserGroupSetupBoard_iPhone::left, rules);
}

void UserGroupSetupBoard_iPhone::load() { findModel_ = &bindShared<FindModel>(); }

void UserGroupSetupBoard_iPhone::createViews() { PageLook::apply(*this, "群组设置"); }

void UserGroupSetupBoard_iPhone::willAppear() {
  // Read at each appearance, so a switch saved while another page was on top shows on return. It
  // overwrites show_, and openSwitch therefore hands on the current value rather than the one from
  // construction.
  if (auto saved = GroupSwitchStore::saved(app(), gid_)) show_ = *saved;
  // The bare value is wrapped in a one-field record so that GroupRecord decides what counts as on,
  // as it would for a full record.
  const Json record = {{"group_show", show_}};
  query("#isShow").text(GroupRecord(record).messageSwitchOn() ? "开启" : "关闭");
  const bool owner = role_ == static_cast<int>(GroupRole::owner);
  const bool admin = role_ == static_cast<int>(GroupRole::admin);
  // Closed rows are also given height 0, because they should take up no room. An owner gets
  // delGroup and manage at 40px and exitGroup at 0; an admin gets manage and exitGroup; a plain
  // member gets exitGroup alone.
  query("#delGroup").hidden(!owner).style(owner ? openRow : closedRow);
  query("#manage").style(owner || admin ? openRow : closedRow);
  query("#exitGroup").hidden(owner).style(owner ? closedRow : openRow);
}

void UserGroupSetupBoard_iPhone::openSwitch(ViewSignal&) {
  if (!stack()) return;
  stack()->push(Board::make<GroupMessageManageBoard_iPhone>(app(), show_, gid_, hxGid_), true);
}

void UserGroupSetupBoard_iPhone::dissolve(ViewSignal&) {
  showLoading();
  findModel_->delGroup(gid_, this);
}

void UserGroupSetupBoard_iPhone::leave(ViewSignal&) {
  showLoading();
  Json dict = {{"gid", gid_}};
  // Leaving is a member removal with the viewer's own id as "uid".
  if (auto own = app().shared<CurrentUserStore>().ownId()) dict["uid"] = *own;
  findModel_->delMember(dict, this);
}

void UserGroupSetupBoard_iPhone::left(const ApiReply&) {
  // Cleared before the pop, so that the group page underneath already finds the model not loaded
  // when it appears and fetches the group again.
  findModel_->setLoaded(false);
  if (stack()) stack()->pop(true);
}

}  // namespace qzv
