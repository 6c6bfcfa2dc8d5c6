#include "social/BlackBoard_iPhone.h"

#include "accounts/LoginModel.h"
#include "accounts/UserController.h"
#include "platform/api/ApiMessage.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/tips/ToastCenter.h"

#include <algorithm>

namespace qzv {

BlackBoard_iPhone::BlackBoard_iPhone(Application& app) : Board(app) {
  declareClass("BlackBoard_iPhone");
  setTabbar(Tabbar::hidden);
  handle("CREATE_VIEWS", [this](ViewSignal&) {
    view()->setBackgroundColor(Color::rgb(243, 243, 242));
    setTitle("黑名单");
    showNavigationBar();
    showBarButton(BarSide::left, BarButton::picture("backleft2.png"));
  });
  handle("WILL_APPEAR", [this](ViewSignal&) {
    query("#members").text("");
    this->app().shared<ToastCenter>().showLoading(*this);
    login_->getBlacklist(Json{{"page_no", 1}, {"page_size", pageSize}}, this);
  });
  handle("LEFT_TOUCHED", [this](ViewSignal&) {
    if (BoardStack* own = stack()) own->pop();
  });
  onMessage(UserController::getBlackList(), &BlackBoard_iPhone::blacklistReply);
  login_ = &ScreenModel::modelWithObserver<LoginModel>(app, *this);
}

void BlackBoard_iPhone::unload() {
  if (login_) login_->removeObserver(*this);
  login_ = nullptr;
}


void BlackBoard_iPhone::blacklistReply(ApiMessage& message) {
  if (!message.sentBy(this) || !message.settled()) return;
  ToastCenter& tips = app().shared<ToastCenter>();
  tips.dismiss(*this);
  if (!message.succeeded()) {
    tips.showMessage(*this, "网络错误！");
    return;
  }
  if (textAt(login_->msgInfo(), "msg") != "Success") {
    tips.showMessage(*this, textAt(login_->msgInfo(), "msgdetail"));
    return;
  }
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
