// The phone's mail composer: whether mail can be sent, and a modal composer
// for a draft whose outcome is cancelled, saved, sent or failed (the
// person's choice comes from a MailComposerPresenter). An Application
// service (app.install<MailComposer>()); main-loop thread only; the outcome
// runs on the main loop, once.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace qzv {

struct MailDraft {
  std::string subject;
  std::vector<std::string> to;
  std::string body;
  bool bodyIsHtml = false;
};

enum class MailComposeResult { cancelled, saved, sent, failed };

struct MailOutcome {
  MailComposeResult result = MailComposeResult::failed;
  std::filesystem::path file;  // saved or sent: the message file
  std::string error;           // failed: why
};

class MailComposer {
 public:
  virtual ~MailComposer() = default;
  virtual bool canSendMail() const = 0;
  virtual void compose(MailDraft draft, std::function<void(MailOutcome)> done) = 0;
};

}  // namespace qzv
