/*
 * Connects the page's three buttons with what they start. The number search is a page of its own;
 * the other two go to the ContactInvitation, which also receives the replies to their requests.
 */
#include "social/UserPeopleAddBoard_iPhone.h"

#include "common/PageLook.h"
#include "platform/ui/board/BoardStack.h"
#include "social/FindController.h"
#include "social/FindModel.h"
#include "social/UserAddFriendGroupBoard_iPhone.h"

namespace qzv {

UserPeopleAddBoard_iPhone::UserPeopleAddBoard_iPhone(Application& app) : Board(app) {
  declareClass(declaredClass);
  setTabbar(Tabbar::hidden);
  handle(declaredClass, "system", [this](ViewSignal&) {
    if (stack()) stack()->push(Board::make<UserAddFriendGroupBoard_iPhone>(this->app()), true);
  });
  handle(declaredClass, "phone", [this](ViewSignal&) { invitation_->pickContact(); });
  handle(declaredClass, "weixin", [this](ViewSignal&) { invitation_->wechat(); });
  // The lambdas look up invitation_ when they run, because it does not exist yet in the
  // constructor.
  onReply(FindController::addUserContact, [this](const ApiReply& reply) { invitation_->sent(reply); });
  onReply(FindController::getWechatInfo, [this](const ApiReply& reply) { invitation_->wechatArrived(reply); });
}

void UserPeopleAddBoard_iPhone::load() {
  bindShared<FindModel>();
  // Has to be made before any button or reply handler runs, since they use it without a null test,
  // as phoneArray() does.
  invitation_ = std::make_unique<ContactInvitation>(*this);
}

void UserPeopleAddBoard_iPhone::createViews() { PageLook::apply(*this, "添加"); }

}  // namespace qzv
