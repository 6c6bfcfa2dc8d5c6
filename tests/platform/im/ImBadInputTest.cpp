/*
 * Feeds bad input to the chat client and to the decoder of delivered messages, and checks that
 * each is refused and leaves nothing behind. The client tests run once on the in-process bed and
 * once on the XMPP bed: alice signs in, a call returns its failure directly, and the stored
 * conversations or messages are read back afterwards. An empty ImFailure means success, so an
 * expectation that an update is false is one that it worked. The decoder test needs no client; it
 * breaks copies of one valid message.
 */
#include "platform/im/ImJsonCodec.h"
#include "tests/platform/im/ImBed.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <limits>

namespace qzv::test {
namespace {

const ImConversationId withBob = ImConversationId::withUser(ImUserName("bob"));

// One send that must fail with `code`. The body is a function because the folder its paths start
// from is known only once a client has signed in.
struct BadSend {
  const char* what;
  std::function<ImMessageBody(const std::filesystem::path& folder)> body;
  Json ext;
  ImErrorCode code;
};

ImMessageBody text(const std::filesystem::path&) { return ImMessageBody::makeText("hi"); }

// The file exists and is named like a picture, so a check of path or extension alone would let it
// through. It serves as the broken voice clip too.
std::filesystem::path notAPicture(const std::filesystem::path& folder) {
  auto file = folder / "notes.jpg";
  std::ofstream(file) << "these are notes, not pixels";
  return file;
}

class ImBadInputTest : public ImBedTest {
 protected:
  // Shows whether a refused attachment left a copy behind. is_empty throws when the folder is
  // missing, so "files" has to exist even if nothing was ever stored.
  bool filesFolderIsEmpty(ImBed::Client& client) {
    auto folder = client.im->accountFolder(ImUserName("alice")) / "files";
    return std::filesystem::is_empty(folder);
  }
};

TEST_P(ImBadInputTest, ASendWithBadInputFailsAtOnceAndStoresNothing) {
  // Each row has one fault. The extension rows carry a good text, and the others a null Json,
  // which counts as no extension. A file that exists but cannot be read as its kind gets the same
  // fileMissing code as an absent one, and latitude 91 is just past the pole at 90.
  const BadSend cases[] = {
      {"extension is a list", text, Json::array({1, 2}), ImErrorCode::invalidInput},
      {"extension is a text", text, Json("userData"), ImErrorCode::invalidInput},
      {"extension is a number", text, Json(7), ImErrorCode::invalidInput},
      {"empty text", [](auto&) { return ImMessageBody::makeText(""); }, Json(), ImErrorCode::invalidInput},
      {"missing picture", [](auto& f) { return ImMessageBody::makeImage(f / "gone.jpg", "image.jpg", 0.6); }, Json(),
       ImErrorCode::fileMissing},
      {"picture that is no picture", [](auto& f) { return ImMessageBody::makeImage(notAPicture(f), "image.jpg", 0.6); },
       Json(), ImErrorCode::fileMissing},
      {"missing voice clip", [](auto& f) { return ImMessageBody::makeVoice(ImVoice{f / "gone.wav", "voice.wav", 3}); },
       Json(), ImErrorCode::fileMissing},
      {"voice clip that is no clip",
       [](auto& f) { return ImMessageBody::makeVoice(ImVoice{notAPicture(f), "voice.wav", 3}); }, Json(),
       ImErrorCode::fileMissing},
      {"missing video", [](auto& f) { return ImMessageBody::makeVideo(f / "gone.mp4", "video.mp4"); }, Json(),
       ImErrorCode::fileMissing},
      {"location off the globe", [](auto&) { return ImMessageBody::makeLocation(91, 0, "north of north"); }, Json(),
       ImErrorCode::invalidInput},
  };
  auto& a = bed().signedIn("alice");
  auto folder = a.app->app().documentsDir();
  for (const auto& bad : cases) {
    // The failure is in the return value, before the loop has run.
    auto result = a.im->sendMessage(withBob, bad.body(folder), bad.ext);
    ASSERT_FALSE(result.ok()) << bad.what;
    EXPECT_EQ(result.error().code, bad.code) << bad.what;
    EXPECT_FALSE(result.error().description.empty()) << bad.what;
  }
  // Gives a send that was queued in spite of its error the chance to surface before the checks for
  // nothing. The conversation with bob must not have been created either.
  bed().runReady();
  EXPECT_TRUE(a.im->conversations().empty());
  EXPECT_TRUE(filesFolderIsEmpty(a));
  EXPECT_TRUE(a.events.sent.empty());
}

TEST_P(ImBadInputTest, AConversationThatDoesNotExistIsReportedAndNothingChanges) {
  auto& a = bed().signedIn("alice");
  // One stored message to bob is the baseline the failing operations must leave alone.
  ASSERT_TRUE(a.im->sendMessage(withBob, ImMessageBody::makeText("kept"), Json()).ok());
  ASSERT_TRUE(bed().waitFor([&] { return a.events.saw("sent"); }));
  const auto unknown = ImConversationId::withUser(ImUserName("carol"));
  const auto unknownGroup = ImConversationId::withGroup(ImGroupId("0123456789abcdef"));
  // Each lambda returns an ImFailure, so loads, which yield a result, fit in one table with plain
  // operations. The last row names the known conversation first: if removal went one by one, bob's
  // would be gone before carol's failed, and the checks below would notice.
  const std::pair<const char*, std::function<ImFailure()>> operations[] = {
      {"load", [&] { return a.im->loadMessagesBefore(unknown, 20, 1 << 30).failure(); }},
      {"mark read", [&] { return a.im->markAllMessagesAsRead(unknownGroup); }},
      {"remove message", [&] { return a.im->removeMessage(unknown, ImMessageId("abc")); }},
      {"remove all", [&] { return a.im->removeAllMessages(unknown); }},
      {"remove conversation", [&] { return a.im->removeConversation(unknown, true); }},
      {"remove one known, one not", [&] { return a.im->removeConversations({withBob, unknown}, true); }},
  };
  for (const auto& [what, operation] : operations) {
    auto error = operation();
    ASSERT_TRUE(error) << what;
    EXPECT_EQ(error->code, ImErrorCode::noSuchConversation) << what;
  }
  auto conversations = a.im->conversations();
  // Still one: naming an unknown conversation does not create it.
  ASSERT_EQ(conversations.size(), 1u);
  EXPECT_EQ(conversations[0].id, withBob);
  EXPECT_EQ(a.im->loadMessagesBefore(withBob, 20, std::numeric_limits<std::int64_t>::max()).value().size(), 1u);
  // The id of a message of another conversation does not remove it either.
  auto kept = conversations[0].latestMessage;
  // Carol's conversation has to exist first, or the answer would again be noSuchConversation. Once
  // it is open, the id of bob's message is looked up in it and not found.
  ASSERT_TRUE(a.im->openConversation(unknown).ok());
  EXPECT_EQ(a.im->removeMessage(unknown, kept->id)->code, ImErrorCode::noSuchMessage);
  EXPECT_EQ(a.im->loadMessagesBefore(withBob, 20, std::numeric_limits<std::int64_t>::max()).value().size(), 1u);
}

TEST_P(ImBadInputTest, AnExtensionThatIsNoDictionaryIsNotSaved) {
  auto& a = bed().signedIn("alice");
  Json ext{{"isPlayed", false}};
  auto message = a.im->sendMessage(withBob, ImMessageBody::makeText("voice note"), ext).value();
  ASSERT_TRUE(bed().waitFor([&] { return a.events.saw("sent"); }));
  // This changes only the object in hand. The stored message keeps isPlayed false, as the load
  // further down shows, until an update is accepted.
  message->setExt(Json::array({"isPlayed"}));
  EXPECT_EQ(a.im->updateMessageExtension(message)->code, ImErrorCode::invalidInput);
  // A copy with a valid extension, so the unknown id is the one thing left to refuse, and
  // `message` keeps its own id for the last update.
  auto stranger = std::make_shared<ImMessage>(*message);
  stranger->id = ImMessageId("unknown");
  stranger->setExt(Json{{"isPlayed", true}});
  EXPECT_EQ(a.im->updateMessageExtension(stranger)->code, ImErrorCode::noSuchMessage);
  auto stored = a.im->loadMessagesBefore(withBob, 1, std::numeric_limits<std::int64_t>::max()).value().at(0);
  EXPECT_EQ(stored->ext(), ext);

  message->setExt(Json{{"isPlayed", true}});
  // No failure this time, so the new extension must be the one loaded next.
  ASSERT_FALSE(a.im->updateMessageExtension(message));
  stored = a.im->loadMessagesBefore(withBob, 1, std::numeric_limits<std::int64_t>::max()).value().at(0);
  EXPECT_EQ(stored->ext(), message->ext());
}

INSTANTIATE_TEST_SUITE_P(Beds, ImBadInputTest, ::testing::Values(inProcessBed(), xmppBed()), bedName);

// A delivered message is outside input: every malformed form is refused whole.
TEST(ImJsonCodecTest, AMalformedDeliveredMessageIsRefusedWhole) {
  const Json good{{"id", "m1"},
                  {"from", "bob"},
                  {"to", "alice"},
                  {"isGroup", false},
                  {"timestamp", 1000},
                  {"body", {{"type", 1}, {"text", "hi"}}},
                  {"ext", {{"userData", Json::array()}}}};
  const ImUserName self("alice");
  // If this message were refused, every broken copy would be refused as well and the loop would
  // prove nothing.
  ASSERT_TRUE(imjson::messageFromWire(good, self).has_value());
  // Several rows put path pieces into ids and names, which would lead out of a folder if they were
  // ever joined to a path. Others break a type, a range or a required field; longitude 400, for
  // one, is past the limit of 180.
  const std::pair<const char*, std::function<void(Json&)>> breaks[] = {
      {"id that is a path", [](Json& m) { m["id"] = "../../etc"; }},
      {"sender that is no name", [](Json& m) { m["from"] = "bob/../x"; }},
      {"extension that is a list", [](Json& m) { m["ext"] = Json::array({1}); }},
      {"unknown body type", [](Json& m) { m["body"]["type"] = 9; }},
      {"text that is a number", [](Json& m) { m["body"]["text"] = 5; }},
      {"image without file", [](Json& m) { m["body"] = {{"type", 2}, {"name", "image.jpg"}}; }},
      {"image whose file id is a path",
       [](Json& m) {
         // All the other image fields are filled in, so the file id is the only fault.
         m["body"] = {{"type", 2},          {"file", "../secret"}, {"thumbnail", "t1"}, {"width", 1},
                      {"height", 1},        {"thumbnailWidth", 1}, {"thumbnailHeight", 1}};
       }},
      {"voice of negative length", [](Json& m) { m["body"] = {{"type", 5}, {"file", "f1"}, {"duration", -4}}; }},
      {"location off the globe",
       [](Json& m) { m["body"] = {{"type", 4}, {"latitude", 0}, {"longitude", 400}, {"address", ""}}; }},
      {"group id that is a path", [](Json& m) {
         // The flag makes `to` a group id instead of a user name, so both are set to reach that
         // check.
         m["isGroup"] = true;
         m["to"] = "../g";
       }},
  };
  for (const auto& [what, breakIt] : breaks) {
    // A fresh copy for each row keeps the faults from adding up.
    Json message = good;
    breakIt(message);
    EXPECT_FALSE(imjson::messageFromWire(message, self).has_value()) << what;
  }
}

}  // namespace
}  // namespace qzv::test
