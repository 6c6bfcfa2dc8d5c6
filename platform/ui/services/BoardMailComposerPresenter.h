// The mail composer as a screen: shows a MailComposerBoard.
// Installed by installServicePages; main-loop thread only.
#pragma once

#include "platform/device/MailComposerPresenter.h"

namespace qzv {

class Application;

class BoardMailComposerPresenter final : public MailComposerPresenter {
 public:
  explicit BoardMailComposerPresenter(Application& app) : app_(app) {}
  void present(const MailDraft& draft, std::function<void(MailChoice, MailDraft)> decide) override;

 private:
  Application& app_;
};

}  // namespace qzv
