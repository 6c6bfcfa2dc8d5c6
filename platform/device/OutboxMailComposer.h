// This machine's mail composer. Nothing leaves the machine: a sent mail is
// written as an .eml file to the mail outbox and a saved one to the drafts
// folder under the data folder; the outcome says sent or saved only after the
// file was written, else failed with the reason. The person's choice comes
// from the installed MailComposerPresenter. Owned by the Application;
// main-loop thread only.
#pragma once

#include "platform/device/MailComposer.h"

#include <memory>

namespace qzv {

class Application;

class OutboxMailComposer final : public MailComposer {
 public:
  explicit OutboxMailComposer(Application& app);
  OutboxMailComposer(Application& app, std::filesystem::path outbox, std::filesystem::path drafts);
  ~OutboxMailComposer() override { *alive_ = false; }
  OutboxMailComposer(const OutboxMailComposer&) = delete;
  OutboxMailComposer& operator=(const OutboxMailComposer&) = delete;

  // True when the outbox folder exists or can be made.
  bool canSendMail() const override;
  void compose(MailDraft draft, std::function<void(MailOutcome)> done) override;

 private:
  MailOutcome write(const MailDraft& draft, const std::filesystem::path& folder, MailComposeResult success);
  void finish(std::function<void(MailOutcome)> done, MailOutcome outcome);

  Application& app_;
  std::filesystem::path outbox_;
  std::filesystem::path drafts_;
  unsigned serial_ = 0;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace qzv
