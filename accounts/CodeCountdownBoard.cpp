#include "accounts/CodeCountdownBoard.h"

#include "platform/api/ApiMessage.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/tips/ToastCenter.h"
#include "platform/ui/view/Button.h"

namespace qzv {

CodeCountdownBoard::CodeCountdownBoard(Application& app) : Board(app), countdown_(app) {
  declareClass("CodeCountdownBoard");
  handle(std::string(CREATE_VIEWS), [this](ViewSignal&) {
    View* button = query("#codeButton").view();
    countdown_.setButton(std::dynamic_pointer_cast<Button>(button ? button->shared() : nullptr));
  });
  handle(std::string(WILL_APPEAR), [this](ViewSignal&) { countdown_.showReady(); });
  handle(std::string(DELETE_VIEWS), [this](ViewSignal&) {
    countdown_.stop();
    countdown_.setButton(nullptr);
  });
}

std::string CodeCountdownBoard::callingCodeOf(std::string_view countryTitle) {
  auto open = countryTitle.find('(');
  if (open == std::string_view::npos) return {};
  std::string_view rest = countryTitle.substr(open + 1);
  return std::string(rest.substr(0, rest.find(')')));
}

void CodeCountdownBoard::showCodeDestination() {
  auto& settings = app().shared<SettingsStore>();
  query("#phone").text("验证码发送到(+" + callingCodeOf(settings.text("countryTitle")) + ")" +
                       settings.text("regMobile"));
}

bool CodeCountdownBoard::takeCodeReply(const ApiMessage& message, std::optional<long long> result) {
  if (!message.sentBy(this) || !message.settled() || message.cancelled()) return false;
  auto& tips = app().shared<ToastCenter>();
  if (message.failed()) {
    countdown_.refused();
    tips.showMessage(*this, "网络错误！");
    return false;
  }
  if (result != 1) {
    countdown_.refused();
    tips.showMessage(*this, "发送失败！");
    return false;
  }
  tips.showMessage(*this, "发送成功！");
  countdown_.startCountdown();
  return true;
}

}  // namespace qzv
