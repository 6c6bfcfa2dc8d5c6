// A mail composer page for tests: records the drafts shown and answers with
// the scripted choice and the draft, changed by `edit` when set.
#pragma once

#include "platform/device/MailComposerPresenter.h"

#include <vector>

namespace qzv::test {

class ScriptedMailPage final : public MailComposerPresenter {
 public:
  MailChoice choice = MailChoice::send;
  std::function<void(MailDraft&)> edit;

  void present(const MailDraft& draft, std::function<void(MailChoice, MailDraft)> decide) override {
    shown.push_back(draft);
    MailDraft result = draft;
    if (edit) edit(result);
    decide(choice, std::move(result));
  }

  std::vector<MailDraft> shown;
};

}  // namespace qzv::test
