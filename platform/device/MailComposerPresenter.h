// The mail composer page: shows a draft, lets the person edit it and send,
// save or cancel. The UI implements it; tests script it. Installed as an
// Application service (app.install<MailComposerPresenter>()); main-loop thread.
#pragma once

#include "platform/device/MailComposer.h"

#include <functional>

namespace qzv {

enum class MailChoice { send, save, cancel };

class MailComposerPresenter {
 public:
  virtual ~MailComposerPresenter() = default;
  // Calls `decide` once with the choice and the draft as the person left it.
  virtual void present(const MailDraft& draft, std::function<void(MailChoice, MailDraft)> decide) = 0;
};

}  // namespace qzv
