/*
 * Turns the person's choice on the presenter's page into a file and an outcome. compose() hands
 * over the draft; the answer runs write() for save or send, and finish() then posts the outcome to
 * the application's loop. Both callbacks watch alive_ through a weak pointer, so they do nothing
 * once the composer is gone.
 */
#include "platform/device/OutboxMailComposer.h"

#include "platform/device/AtomicFile.h"
#include "platform/device/DeviceFolders.h"
#include "platform/device/MailComposerPresenter.h"
#include "platform/device/MailMessage.h"

#include "platform/core/Application.h"

namespace qzv {

OutboxMailComposer::OutboxMailComposer(Application& app)
    : OutboxMailComposer(app, DeviceFolders::of(app).mailOutbox, DeviceFolders::of(app).mailDrafts) {}

OutboxMailComposer::OutboxMailComposer(Application& app, std::filesystem::path outbox, std::filesystem::path drafts)
    : app_(app), outbox_(std::move(outbox)), drafts_(std::move(drafts)) {}

bool OutboxMailComposer::canSendMail() const {
  std::error_code code;
  std::filesystem::create_directories(outbox_, code);
  // create_directories returns false for a folder that already exists, so the error code is tested
  // instead of its result.
  return !code && std::filesystem::is_directory(outbox_, code);
}

void OutboxMailComposer::finish(std::function<void(MailOutcome)> done, MailOutcome outcome) {
  app_.loop().post([alive = std::weak_ptr<bool>(alive_), done = std::move(done), outcome = std::move(outcome)] {
    if (!alive.expired() && done) done(outcome);
  });
}

MailOutcome OutboxMailComposer::write(const MailDraft& draft, const std::filesystem::path& folder,
                                      MailComposeResult success) {
  MailOutcome outcome;
  auto text = MailMessage::format(draft, app_.now());
  if (!text) {
    outcome.error = text.error();
    return outcome;
  }
  auto stamp = std::chrono::duration_cast<std::chrono::milliseconds>(app_.now().time_since_epoch()).count();
  // Two mails written in the same millisecond share a stamp; the serial keeps their names apart,
  // as in mail-1700000000000-1.eml and mail-1700000000000-2.eml.
  auto file = folder / ("mail-" + std::to_string(stamp) + "-" + std::to_string(++serial_) + ".eml");
  auto written = AtomicFile::write(file, text.value());
  if (!written) {
    outcome.error = written.error();
    return outcome;
  }
  outcome.result = success;
  outcome.file = written.value();
  return outcome;
}

void OutboxMailComposer::compose(MailDraft draft, std::function<void(MailOutcome)> done) {
  auto* presenter = app_.find<MailComposerPresenter>();
  if (!presenter) {
    MailOutcome failure;
    failure.error = "no mail composer page is installed";
    return finish(std::move(done), std::move(failure));
  }
  // Shared, so that copies of the callback see the same flag.
  auto once = std::make_shared<bool>(false);
  presenter->present(draft, [this, alive = std::weak_ptr<bool>(alive_), once,
                             done = std::move(done)](MailChoice choice, MailDraft edited) mutable {
    // The alive check must come first, since the code below uses this. A second answer is dropped
    // because the first one writes the file and moves done away.
    if (alive.expired() || *once) return;
    *once = true;
    MailOutcome outcome;
    switch (choice) {
      case MailChoice::cancel: outcome.result = MailComposeResult::cancelled; break;
      case MailChoice::save: outcome = write(edited, drafts_, MailComposeResult::saved); break;
      case MailChoice::send: outcome = write(edited, outbox_, MailComposeResult::sent); break;
    }
    finish(std::move(done), std::move(outcome));
  });
}

}  // namespace qzv
