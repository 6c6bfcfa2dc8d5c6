// A mail composer for screen tests: whether mail can be sent and the
// scripted outcome of every composer, with the drafts recorded.
#pragma once

#include "platform/device/MailComposer.h"

#include "platform/core/Application.h"

namespace qzv::test {

class FakeMailComposer final : public MailComposer {
 public:
  explicit FakeMailComposer(Application& app) : app_(app) {}
  bool canSend = true;
  MailComposeResult result = MailComposeResult::sent;

  bool canSendMail() const override { return canSend; }
  void compose(MailDraft draft, std::function<void(MailOutcome)> done) override {
    drafts.push_back(std::move(draft));
    MailOutcome outcome;
    outcome.result = result;
    if (result == MailComposeResult::failed) outcome.error = "mail failed";
    app_.loop().post([done = std::move(done), outcome] { done(outcome); });
  }
  std::vector<MailDraft> drafts;

 private:
  Application& app_;
};

}  // namespace qzv::test
