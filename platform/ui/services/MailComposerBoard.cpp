/*
 * Fills address, subject and body fields from a draft and reports a choice with the edited text.
 * The right button goes straight to finish(); the left one opens a sheet whose signals come back
 * to the handlers set in the constructor and end in finish() too. Addresses are joined to one line
 * for editing and split again on the way out.
 */
#include "platform/ui/services/MailComposerBoard.h"

#include "platform/core/Application.h"
#include "platform/ui/dialog/ChoiceSheet.h"

namespace qzv {

namespace {

std::string joined(const std::vector<std::string>& addresses) {
  std::string text;
  for (const auto& address : addresses) text += (text.empty() ? "" : ", ") + address;
  return text;
}

// Cuts at commas and semicolons, trims spaces and drops empty parts: "a; b,,c" gives a, b and c.
std::vector<std::string> split(const std::string& text) {
  std::vector<std::string> parts;
  std::string current;
  auto flush = [&] {
    std::size_t first = current.find_first_not_of(' ');
    std::size_t last = current.find_last_not_of(' ');
    if (first != std::string::npos) parts.push_back(current.substr(first, last - first + 1));
    current.clear();
  };
  for (char c : text) {
    if (c == ',' || c == ';') flush();
    else current += c;
  }
  // The last address has no separator after it, so it is flushed here.
  flush();
  return parts;
}

}  // namespace

MailComposerBoard::MailComposerBoard(Application& app, MailDraft draft, std::function<void(MailChoice, MailDraft)> decide)
    : ServicePage(app), draft_(std::move(draft)), decide_(std::move(decide)) {
  declareClass("MailComposerBoard");
  // Carries the draft as first passed in, so edits are not reported when the page goes without an
  // answer.
  setFallback([decide = decide_, draft = draft_] { decide(MailChoice::cancel, draft); });
  handle("MailComposerBoard", "DELETE_DRAFT", [this](ViewSignal&) { finish(MailChoice::cancel); });
  handle("MailComposerBoard", "SAVE_DRAFT", [this](ViewSignal&) { finish(MailChoice::save); });
}

void MailComposerBoard::createViews() {
  setTitle("写邮件");
  showNavigationBar();
  showBarButton(BarSide::left, BarButton::text("取消"));
  showBarButton(BarSide::right, BarButton::text("发送"));
  query("#to").text(joined(draft_.to));
  query("#subject").text(draft_.subject);
  query("#body").text(draft_.body);
}

void MailComposerBoard::rightTouched() { finish(MailChoice::send); }

void MailComposerBoard::leftTouched() {
  auto sheet = ChoiceSheet::make(app());
  sheet->addChoice("删除草稿", "DELETE_DRAFT", ChoiceRole::destructive);
  sheet->addChoice("存储草稿", "SAVE_DRAFT");
  sheet->addChoice("取消", "", ChoiceRole::cancel);
  sheet->setSignalOwner(*this);
  sheet->showInWindow();
}

MailDraft MailComposerBoard::editedDraft() {
  // Starting from the original lets anything the three fields do not cover pass through unchanged.
  MailDraft draft = draft_;
  draft.to = split(query("#to").text());
  draft.subject = query("#subject").text();
  draft.body = query("#body").text();
  return draft;
}

void MailComposerBoard::finish(MailChoice choice) {
  // The fields are read while the capture is built, not when the answer runs after the page has
  // closed.
  answer([decide = decide_, choice, draft = editedDraft()] { decide(choice, draft); });
}

}  // namespace qzv
