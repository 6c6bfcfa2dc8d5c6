/*
 * Hands the page's taps and request replies to one ContactInvitation and itself pushes the page
 * for adding by number. The constructor just registers the handlers; load() creates the invitation
 * they dereference, so load() has to run before a tap or reply reaches them.
 */
#include "social/GroupAddBoard_iPhone.h"

#include "common/PageLook.h"
#include "platform/ui/board/BoardStack.h"
#include "social/FindController.h"
#include "social/FindModel.h"
#include "social/GroupAddMemberBoard_iPhone.h"

namespace qzv {

GroupAddBoard_iPhone::GroupAddBoard_iPhone(Application& app, std::string gid) : Board(app), gid_(std::move(gid)) {
  declareClass(declaredClass);
  setTabbar(Tabbar::hidden);
  handle(declaredClass, "addMember", [this](ViewSignal&) {
    // Without a stack there is nowhere to push, so the tap does nothing.
    if (stack()) stack()->push(Board::make<GroupAddMemberBoard_iPhone>(this->app(), gid_), true);
  });
  handle(declaredClass, "phone", [this](ViewSignal&) { invitation_->pickContact(); });
  handle(declaredClass, "weixin", [this](ViewSignal&) { invitation_->wechat(); });
  onReply(FindController::addUserContact, [this](const ApiReply& reply) { invitation_->sent(reply); });
  onReply(FindController::getWechatInfo, [this](const ApiReply& reply) { invitation_->wechatArrived(reply); });
}

void GroupAddBoard_iPhone::load() {
  bindShared<FindModel>();
  invitation_ = std::make_unique<ContactInvitation>(*this);
}

void GroupAddBoard_iPhone::createViews() { PageLook::apply(*this, "添加"); }

}  // namespace qzv
