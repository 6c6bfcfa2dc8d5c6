#include "social/BlackBoard_iPhone.h"

#include "accounts/LoginModel.h"
#include "common/PageLook.h"
#include "accounts/UserController.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/tips/ToastCenter.h"

#include <algorithm>

namespace qzv {

BlackBoard_iPhone::BlackBoard_iPhone(Application& app) : Board(app) {
  declareClass("BlackBoard_iPhone");
  setTabbar(Tabbar::hidden);
  onReply(UserController::getBlackList, &BlackBoard_iPhone::blacklistReply);
  login_ = &bindShared<LoginModel>();
}

void BlackBoard_iPhone::createViews() { PageLook::apply(*this, "黑名单"); }

void BlackBoard_iPhone::willAppear() {
  query("#members").text("");
  app().shared<ToastCenter>().showLoading(*this);
  login_->getBlacklist(Json{{"page_no", 1}, {"page_size", pageSize}}, this);
}

void BlackBoard_iPhone::blacklistReply(const ApiReply&) {
  std::string lines;
  int count = 0;
  for (const Json& entry : login_->blacklistArray()) {
    const Json* member = qzv::member(entry, "backlist_user");
    if (!member) continue;
    if (!lines.empty()) lines += "\n";
    lines += textAt(*member, "user_nick");
    ++count;
  }
  std::string height = "height:" + std::to_string(rowHeight * std::max(count, 1)) + "px";
  query("#membersBox").style(height);
  query("#members").style(height).text(lines.empty() ? "黑名单中还没有人" : lines);
}

}  // namespace qzv
