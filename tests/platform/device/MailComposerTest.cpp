/*
 * Drives OutboxMailComposer from draft to file: a scripted page shows the draft, its choice
 * decides whether the mail is sent, saved or cancelled, and the tests read the resulting .eml back
 * from disk. The fixture installs the page as presenter before any compose call, and a test steers
 * the next call by changing the page's choice or edit. Bodies and subjects are decoded before they
 * are compared, so the checks concern the text and not where the encoder breaks its lines. The
 * last test formats a draft through MailMessage directly.
 */
#include "platform/device/AtomicFile.h"
#include "platform/device/MailMessage.h"
#include "platform/device/OutboxMailComposer.h"

#include "tests/support/TestApp.h"
#include "tests/support/device/MediaFixtures.h"
#include "tests/support/device/ScriptedMailPage.h"

#include <gtest/gtest.h>
#include <openssl/evp.h>

namespace qzv {
namespace {

std::string base64Decoded(const std::string& text) {
  // EVP_DecodeBlock does not accept line breaks between groups, so the mail's wrapped lines are
  // joined first.
  std::string compact;
  for (char c : text)
    if (c != '\r' && c != '\n') compact += c;
  std::string out(compact.size(), '\0');
  int length = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                               reinterpret_cast<const unsigned char*>(compact.data()), static_cast<int>(compact.size()));
  out.resize(static_cast<std::size_t>(length));
  // EVP_DecodeBlock counts padding as zero bytes: "YQ==" decodes to 'a' and two zeros. One zero is
  // dropped for each '=', which leaves "a".
  while (!out.empty() && out.back() == '\0' && compact.size() >= 1 && compact.back() == '=') {
    out.pop_back();
    compact.pop_back();
  }
  return out;
}

class MailComposerTest : public ::testing::Test {
 protected:
  MailComposerTest() { app->install<MailComposerPresenter>(page); }
  MailOutcome compose(MailComposer& composer, MailDraft draft) {
    std::optional<MailOutcome> outcome;
    // The callback writes to a local by reference, so the loop has to run until idle before this
    // method returns.
    composer.compose(std::move(draft), [&](MailOutcome o) { outcome = std::move(o); });
    app.runUntilIdle();
    EXPECT_TRUE(outcome.has_value());
    return outcome.value_or(MailOutcome{});
  }
  test::TestApp app;
  MailDraft draft{"拾青禾", {"service@qzv.example"}, "正文", true};
  std::shared_ptr<test::ScriptedMailPage> page = std::make_shared<test::ScriptedMailPage>();
  OutboxMailComposer composer{app.app()};
};

TEST_F(MailComposerTest, ASentMailIsAnEmlFileInTheOutbox) {
  ASSERT_TRUE(composer.canSendMail());
  MailOutcome sent = compose(composer, draft);
  ASSERT_EQ(sent.result, MailComposeResult::sent) << sent.error;
  std::string eml = AtomicFile::read(sent.file).value();
  EXPECT_EQ(sent.file.extension(), ".eml");
  // The leading line break proves that the address starts a header line of its own and is not part
  // of another header.
  EXPECT_NE(eml.find("\r\nTo: service@qzv.example\r\n"), std::string::npos);
  EXPECT_NE(eml.find("Subject: =?UTF-8?B?" + MailMessage::base64("拾青禾") + "?=\r\n"), std::string::npos);
  EXPECT_NE(eml.find("Content-Type: text/html; charset=UTF-8"), std::string::npos);
  EXPECT_EQ(base64Decoded(eml.substr(eml.find("\r\n\r\n") + 4)), "正文");
  EXPECT_EQ(page->shown.at(0).subject, "拾青禾");
}

TEST_F(MailComposerTest, SavedCancelledAndEditedMails) {
  page->choice = MailChoice::save;
  MailOutcome saved = compose(composer, draft);
  ASSERT_EQ(saved.result, MailComposeResult::saved);
  EXPECT_EQ(saved.file.parent_path(), app.dataDir() / "Drafts" / "Mail");

  page->choice = MailChoice::cancel;
  MailOutcome cancelled = compose(composer, draft);
  EXPECT_EQ(cancelled.result, MailComposeResult::cancelled);
  // Checked before the send step below, so that no sent mail can have created the folder yet.
  EXPECT_FALSE(std::filesystem::exists(app.dataDir() / "Outbox" / "Mail"));

  page->choice = MailChoice::send;
  // The new body is 15 + 18 + 200 = 233 bytes, or 312 base64 characters, so it cannot fit on one
  // mail line.
  page->edit = [](MailDraft& d) { d.body = "改过的正文 with a long line " + std::string(200, 'x'); };
  MailOutcome edited = compose(composer, draft);
  std::string eml = AtomicFile::read(edited.file).value();
  EXPECT_EQ(base64Decoded(eml.substr(eml.find("\r\n\r\n") + 4)), "改过的正文 with a long line " + std::string(200, 'x'));
  for (std::size_t at = 0, next; (next = eml.find("\r\n", at)) != std::string::npos; at = next + 2)
    EXPECT_LE(next - at, 78u) << "mail lines stay short";
}

TEST_F(MailComposerTest, AddressesThatCouldAddHeadersAndUnwritableOutboxesFail) {
  // The first address would start a Bcc header of its own if its line break reached the file.
  for (std::string bad : {"a@b.com\r\nBcc: everyone@example.com", "", "no-at-sign", "two@@example.com", "a b@c.d"}) {
    MailDraft injected = draft;
    injected.to = {bad};
    MailOutcome outcome = compose(composer, injected);
    EXPECT_EQ(outcome.result, MailComposeResult::failed) << bad;
    EXPECT_TRUE(outcome.file.empty());
  }
  // An empty outbox folder is accepted; a file in it is not.
  EXPECT_FALSE(std::filesystem::exists(app.dataDir() / "Outbox" / "Mail") &&
               !std::filesystem::is_empty(app.dataDir() / "Outbox" / "Mail"));

  // A path that leads through a regular file cannot become a folder, whatever the user's
  // permissions are.
  test::MediaFixtures::writeText(app.dataDir() / "blocked", "a file, not a folder");
  OutboxMailComposer blocked(app.app(), app.dataDir() / "blocked" / "Mail", app.dataDir() / "blocked" / "Drafts");
  EXPECT_FALSE(blocked.canSendMail());
  MailOutcome outcome = compose(blocked, draft);
  EXPECT_EQ(outcome.result, MailComposeResult::failed);
  EXPECT_FALSE(outcome.error.empty());
}

TEST_F(MailComposerTest, LongChineseSubjectsSplitBetweenCharacters) {
  MailDraft longSubject = draft;
  // The subject grows to 39 characters of 3 bytes each, 117 bytes in all, more than one encoded
  // word of 75 characters can hold.
  for (int i = 0; i < 12; ++i) longSubject.subject += "拾青禾";
  auto text = MailMessage::format(longSubject, app->now());
  ASSERT_TRUE(text);
  std::string header = text.value().substr(text.value().find("Subject: ") + 9);
  // The cut is made at the MIME header and not at the first line break, because a folded subject
  // has line breaks inside.
  header = header.substr(0, header.find("\r\nMIME"));
  std::string decoded;
  for (std::size_t at = 0; (at = header.find("=?UTF-8?B?", at)) != std::string::npos;) {
    std::size_t end = header.find("?=", at);
    std::string word = base64Decoded(header.substr(at + 10, end - at - 10));
    // Each of these characters takes 3 UTF-8 bytes, so a word that split one would have a length
    // that 3 does not divide.
    EXPECT_EQ(word.size() % 3, 0u) << "whole characters only";
    decoded += word;
    at = end;
  }
  EXPECT_EQ(decoded, longSubject.subject);
}

}  // namespace
}  // namespace qzv
