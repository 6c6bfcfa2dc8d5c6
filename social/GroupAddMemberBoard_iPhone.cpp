/*
 * Invites a member in two requests that share text_. commit() trims the typed number, stores it
 * and asks for the member; found() reads the answer from the login model and, if there is one,
 * sends the stored number with gid_ as the application. The loading tip put up by commit() spans
 * both requests.
 */
#include "social/GroupAddMemberBoard_iPhone.h"

#include "accounts/LoginModel.h"
#include "accounts/UserController.h"
#include "common/PageLook.h"
#include "platform/core/Utf16.h"
#include "platform/ui/tips/ToastCenter.h"
#include "social/FindController.h"
#include "social/FindModel.h"

namespace qzv {

GroupAddMemberBoard_iPhone::GroupAddMemberBoard_iPhone(Application& app, std::string gid)
    : Board(app), gid_(std::move(gid)) {
  declareClass(declaredClass);
  setTabbar(Tabbar::hidden);
  handle(declaredClass, "commit", &GroupAddMemberBoard_iPhone::commit);
  // The lookup leaves the tip up when it goes on to file the application.
  onReply(UserController::getOtherUserInfo, &GroupAddMemberBoard_iPhone::found, {.keepsLoading = true});
  onReply(FindController::addOtherAuditGroup, [this](const ApiReply&) {
    query("#friend").text("");
    this->app().shared<ToastCenter>().showMessage(*this, "发送成功！");
  });
}

void GroupAddMemberBoard_iPhone::load() {
  findModel_ = &bindShared<FindModel>();
  loginModel_ = &bindShared<LoginModel>();
}

void GroupAddMemberBoard_iPhone::createViews() { PageLook::apply(*this, "添加"); }

void GroupAddMemberBoard_iPhone::commit(ViewSignal&) {
  text_ = trimWhitespace(query("#friend").text());
  auto& tips = app().shared<ToastCenter>();
  // Checked before the loading tip goes up, so an empty or all-blank field sends no request.
  if (text_.empty()) return tips.showMessage(*this, "青禾号不能为空！");
  tips.showLoading(*this);
  loginModel_->getOtherUserInfo(text_, this);
}

void GroupAddMemberBoard_iPhone::found(const ApiReply&) {
  // The outcome is read from the model, not from the reply; null counts as no such member.
  if (loginModel_->userDetail().is_null()) {
    app().shared<ToastCenter>().showMessage(*this, "青禾号不存在！");
    return;
  }
  findModel_->addOtherAuditGroup({{"uid", text_}, {"gid", gid_}}, this);
}

}  // namespace qzv
