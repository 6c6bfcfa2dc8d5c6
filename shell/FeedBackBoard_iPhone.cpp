/*
 * Checks the typed feedback and sends it through the shared LoginModel. rightTouched shows the
 * loading tip and starts the request; the addFeedBack handler registered in the constructor shows
 * the success message and empties the field.
 */
#include "shell/FeedBackBoard_iPhone.h"

#include "accounts/LoginModel.h"
#include "common/PageLook.h"
#include "accounts/UserController.h"
#include "platform/core/Utf16.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/tips/ToastCenter.h"
#include "platform/ui/view/TextView.h"

namespace qzv {

FeedBackBoard_iPhone::FeedBackBoard_iPhone(Application& app) : Board(app) {
  declareClass(declaredClass);
  onReply(UserController::addFeedBack, [this](const ApiReply&) {
    this->app().shared<ToastCenter>().showMessage(*this, "添加成功！");
    query("#acticeTitle").text("");
  });
  // rightTouched uses this pointer without a check, so it has to be bound during construction.
  loginModel_ = &bindShared<LoginModel>();
}

void FeedBackBoard_iPhone::createViews() {
  PageLook::apply(*this, "意见反馈");
  showBarButton(BarSide::right, BarButton::picture("sendcommit.png"));
}

void FeedBackBoard_iPhone::willAppear() {
  if (auto* text = query("#acticeTitle").as<TextView>()) {
    text->setEditable(true);
    text->becomeFirstResponder();
  }
}

void FeedBackBoard_iPhone::rightTouched() {
  ToastCenter& tips = app().shared<ToastCenter>();
  // Only this copy is trimmed; the field keeps the text as typed.
  std::string text = trimWhitespace(query("#acticeTitle").text());
  if (text.empty()) {
    tips.showMessage(*this, "内容不能为空！");
    return;
  }
  tips.showLoading(*this);
  loginModel_->addFeedBack(text, this);
}

}  // namespace qzv
