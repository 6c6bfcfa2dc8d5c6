// A payment page for tests: records what it was shown and answers with the
// scripted choice at once, or holds the decision until decide() is called.
#pragma once

#include "platform/sdk/PaymentPagePresenter.h"

#include <optional>
#include <vector>

namespace qzv::test {

class ScriptedPaymentPage final : public PaymentPagePresenter {
 public:
  struct Shown {
    std::string subject;
    Money amount;
  };

  // true confirms, false cancels, nullopt holds the page open.
  std::optional<bool> answer = true;

  void present(const std::string& subject, Money amount, std::function<void(bool)> decide) override {
    shown.push_back({subject, amount});
    pending = std::move(decide);
    if (answer) this->decide(*answer);
  }
  // Answers the page that is open, as the person would.
  void decide(bool confirmed) {
    auto open = std::move(pending);
    pending = nullptr;
    if (open) open(confirmed);
  }

  std::vector<Shown> shown;
  std::function<void(bool)> pending;
};

}  // namespace qzv::test
