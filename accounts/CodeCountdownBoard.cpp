/*
 * Steers a code button's countdown from two sides, the board's lifecycle and the replies to its
 * code requests. A derived board calls startWaiting when it sends a request; the handler that
 * onCodeReply registers then either starts the count or enables the button again.
 */
#include "accounts/CodeCountdownBoard.h"

#include "platform/store/SettingsStore.h"
#include "platform/ui/tips/ToastCenter.h"
#include "platform/ui/view/Button.h"

namespace qzv {

CodeCountdownBoard::CodeCountdownBoard(Application& app) : Board(app), countdown_(app) {
  declareClass(declaredClass);
}

void CodeCountdownBoard::createViews() {
  View* button = query("#codeButton").view();
  // The cast gives null when "#codeButton" is missing or is not a Button, and the countdown then
  // works without one.
  countdown_.setButton(std::dynamic_pointer_cast<Button>(button ? button->shared() : nullptr));
}

void CodeCountdownBoard::willAppear() { countdown_.showReady(); }

void CodeCountdownBoard::deleteViews() {
  countdown_.stop();
  countdown_.setButton(nullptr);
}

std::string CodeCountdownBoard::callingCodeOf(std::string_view countryTitle) {
  auto open = countryTitle.find('(');
  if (open == std::string_view::npos) return {};
  std::string_view rest = countryTitle.substr(open + 1);
  // Without a ")" find gives npos, which substr cuts to the length left, so "中国(86" yields "86" as
  // well.
  return std::string(rest.substr(0, rest.find(')')));
}

void CodeCountdownBoard::showCodeDestination() {
  auto& settings = app().shared<SettingsStore>();
  query("#phone").text("验证码发送到(+" + callingCodeOf(settings.text("countryTitle")) + ")" +
                       settings.text("regMobile"));
}

void CodeCountdownBoard::onCodeReply(const OperationName& operation, ReplyHandler sent) {
  onReply(
      operation,
      [this, sent = std::move(sent)](const ApiReply& reply) {
        auto& tips = app().shared<ToastCenter>();
        if (reply.result() != 1) {
          countdown_.refused();
          return tips.showMessage(*this, "发送失败！");
        }
        tips.showMessage(*this, "发送成功！");
        countdown_.startCountdown();
        // `sent` is empty by default, and calling an empty std::function throws.
        if (sent) sent(reply);
      },
      {.handlesRefusals = true, .whenNotAccepted = [this] { countdown_.refused(); }});
}

}  // namespace qzv
