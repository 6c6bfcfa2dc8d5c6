#include "shell/FeedBackBoard_iPhone.h"

#include "accounts/LoginModel.h"
#include "accounts/UserController.h"
#include "platform/api/ApiMessage.h"
#include "platform/core/Utf16.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/tips/ToastCenter.h"
#include "platform/ui/view/TextView.h"

namespace qzv {

FeedBackBoard_iPhone::FeedBackBoard_iPhone(Application& app) : Board(app) {
  declareClass("FeedBackBoard_iPhone");
  handle("CREATE_VIEWS", [this](ViewSignal&) {
    view()->setBackgroundColor(Color::rgb(243, 243, 242));
    setTitle("意见反馈");
    showNavigationBar();
    showBarButton(BarSide::left, BarButton::picture("backleft2.png"));
    showBarButton(BarSide::right, BarButton::picture("sendcommit.png"));
  });
  handle("WILL_APPEAR", [this](ViewSignal&) {
    if (auto* text = query("#acticeTitle").as<TextView>()) {
      text->setEditable(true);
      text->becomeFirstResponder();
    }
  });
  handle("LEFT_TOUCHED", [this](ViewSignal&) {
    if (BoardStack* own = stack()) own->pop();
  });
  handle("RIGHT_TOUCHED", [this](ViewSignal&) { send(); });
  onMessage(UserController::addFeedBack(), &FeedBackBoard_iPhone::feedbackReply);
  loginModel_ = &ScreenModel::modelWithObserver<LoginModel>(app, *this);
}

void FeedBackBoard_iPhone::unload() {
  if (loginModel_) loginModel_->removeObserver(*this);
  loginModel_ = nullptr;
}


void FeedBackBoard_iPhone::send() {
  ToastCenter& tips = app().shared<ToastCenter>();
  std::string text = trimWhitespace(query("#acticeTitle").text());
  if (text.empty()) {
    tips.showMessage(*this, "内容不能为空！");
    return;
  }
  tips.showLoading(*this);
  loginModel_->addFeedBack(text, this);
}

void FeedBackBoard_iPhone::feedbackReply(ApiMessage& message) {
  if (!message.sentBy(this) || !message.settled()) return;
  ToastCenter& tips = app().shared<ToastCenter>();
  tips.dismiss(*this);
  if (message.failed()) tips.showMessage(*this, "网络错误！");
  if (!message.succeeded()) return;
  if (textAt(loginModel_->msgInfo(), "msg") == "Success") {
    tips.showMessage(*this, "添加成功！");
    query("#acticeTitle").text("");
  } else {
    tips.showMessage(*this, textAt(loginModel_->msgInfo(), "msgdetail"));
  }
}

}  // namespace qzv
