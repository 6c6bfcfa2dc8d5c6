/*
 * Checks the sample server's member data and the part of it that remembers changes. ReplyFolder
 * gives the stored replies from the data folder. SampleProfile answers over it and keeps accepted
 * saves and uploads in a SampleStore, so a later read through the same profile shows them. Reads
 * that go straight to the folder serve here as the fixed data to compare with. Each test makes its
 * own store, so nothing saved in one is seen in another.
 */
#include "platform/core/Json.h"
#include "generated/BuildPaths.h"
#include "tools/sample-server/ReplyFolder.h"
#include "tools/sample-server/SampleProfile.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace qzv::test {
namespace {

// Built from the source directory, so the tests read the data in the source tree whatever
// directory they run in.
const std::filesystem::path sampleData = std::filesystem::path(QZV_SOURCE_DIR) / "tools" / "sample-server" / "data";

// Gives the reply as JSON, or null both when the folder has no reply for the method and when its
// text does not parse.
Json replyOf(const ReplyFolder& replies, const std::string& method, std::multimap<std::string, std::string> fields) {
  auto body = replies.replyFor(method, fields);
  auto parsed = body ? parseJson(*body) : std::nullopt;
  return parsed ? *parsed : Json();
}

// Walks through the sample members and collects what they show between them. No single member has
// to have it all; the checks after the loop look at the sum.
TEST(SampleMemberRepliesTest, TheSampleMembersShowEveryRelationAndTheSystemAccount) {
  ReplyFolder replies(sampleData);
  std::set<long long> relations;
  bool system = false, placeholderGroup = false;
  for (const char* uid : {"10000", "10002", "10003", "10004", "10005", "10006"}) {
    SCOPED_TRACE(uid);
    const Json reply = replyOf(replies, "qzv.user.other.get", {{"uid", uid}, {"bid", "10001"}});
    const Json& detail = reply["userDetail"];
    ASSERT_TRUE(detail.is_object());
    EXPECT_EQ(textAt(detail["detail_user"], "user_id"), uid);
    // A missing relation id enters the set as 0, which the expected 1 to 5 does not hold, so it
    // fails the comparison. Six members give five relations, so a repeated one is fine.
    relations.insert(intAt(detail["user_relation"], "user_rela_id").value_or(0));
    system = system || intAt(detail["detail_user"], "user_sys").value_or(0) == 1;
    // Keeps a match from any member: the placeholder group needs to appear just once among them.
    for (const Json& group : detail["group_total"]["groups"]) placeholderGroup |= textAt(group, "group_id") == "9999999";
    const Json photos = replyOf(replies, "qzv.user.img.get", {{"uid", uid}});
    EXPECT_FALSE(photos["userImgArray"].empty());
  }
  EXPECT_EQ(relations, (std::set<long long>{1, 2, 3, 4, 5}));
  EXPECT_TRUE(system);
  EXPECT_TRUE(placeholderGroup);
  const Json member = replyOf(replies, "qzv.user.other.get", {{"uid", "10002"}})["userDetail"];
  EXPECT_GE(intAt(member["product_total"], "max_num").value_or(0), 1);
  EXPECT_FALSE(member["dynamic_total"]["dynamics"].empty());
}

// The screens of the own page need this account to have something in each part, so a data change
// that empties one shows up here.
TEST(SampleMemberRepliesTest, TheSampleAccountHasSixPhotosABackgroundAndBothIntroductions) {
  ReplyFolder replies(sampleData);
  const Json own = replyOf(replies, "qzv.user.info.get", {{"uid", "10001"}})["user"];
  for (const char* key : {"user_background", "user_audio", "user_vedio"}) {
    EXPECT_FALSE(textAt(own, key).empty()) << key;
  }
  EXPECT_EQ(replyOf(replies, "qzv.user.img.get", {{"uid", "10001"}})["userImgArray"].size(), 6u);
  EXPECT_FALSE(replyOf(replies, "qzv.user.group.get", {{"uid", "10001"}})["userGroupArray"].empty());
  // These calls are sent without any fields: the folder must have an accepting reply for each that
  // does not depend on them.
  for (const char* method : {"qzv.user.concern.add", "qzv.user.concern.del", "qzv.user.blacklist.add",
                             "qzv.user.blacklist.check", "qzv.complain.blacklist.add", "qzv.user.img.signle"})
    EXPECT_EQ(textAt(replyOf(replies, method, {})["msgInfo"], "msg"), "Success") << method;
}

TEST(SampleMemberRepliesTest, AnAcceptedSaveIsKeptWithTheChosenStatusAndIndustry) {
  ReplyFolder replies(sampleData);
  SampleStore store;
  SampleProfile profile(replies, store);
  // The save names status and industry by id alone, while the record holds whole entries. The read
  // below must therefore show the entries looked up in the lists.
  const auto saved = profile.answer("qzv.user.info.edit", {{"uid", "10001"}, {"nick", "阿青"}, {"eid", "2"},
                                                           {"iid", "3"}, {"birthday", "1991-02-08"}});
  ASSERT_TRUE(saved);
  const auto read = profile.answer("qzv.user.info.get", {{"uid", "10001"}});
  ASSERT_TRUE(read);
  const Json user = parseJson(*read).value_or(Json())["user"];
  EXPECT_EQ(textAt(user, "user_nick"), "阿青");
  EXPECT_EQ(textAt(user, "user_birthday"), "1991-02-08");
  const Json emotions = replyOf(replies, "qzv.user.emotion.get", {})["userEmotionArray"];
  const Json industries = replyOf(replies, "qzv.user.industry.get", {})["userIndustryArray"];
  // Finds the entry whose `key` reads as `id`, or null when the list has none.
  const auto byId = [](const Json& list, const char* key, const char* id) {
    for (const Json& entry : list)
      if (textAt(entry, key) == id) return entry;
    return Json();
  };
  const Json emotion = byId(emotions, "em_id", "2");
  // Without this check a missing entry would be null, and a record without a status could match
  // it.
  ASSERT_FALSE(emotion.is_null());
  EXPECT_EQ(user["user_emotion"], emotion);
  EXPECT_EQ(user["user_industry"], byId(industries, "in_id", "3"));
  // An id no list holds leaves the stored choice.
  profile.answer("qzv.user.info.edit", {{"uid", "10001"}, {"eid", "999"}});
  const Json again = parseJson(profile.answer("qzv.user.info.get", {{"uid", "10001"}}).value_or("")).value_or(Json())["user"];
  EXPECT_EQ(again["user_emotion"], emotion);
}

TEST(SampleMemberRepliesTest, AnAcceptedIntroductionUploadIsKeptAndTheOwnRecordNamesItUntilDeleted) {
  ReplyFolder replies(sampleData);
  SampleStore store;
  SampleProfile profile(replies, store);
  const SampleProfile::Params own = {{"uid", "10001"}};
  // Sends a call as member 10001. `files` maps a part's name to its bytes and is empty by default,
  // which is how the refused upload below is made.
  auto answer = [&](const std::string& method, const SampleProfile::Files& files = {}) {
    auto body = profile.answer(method, own, files);
    return body ? parseJson(*body).value_or(Json()) : Json();
  };
  // Reads the record anew at each use, so each check sees the state after the latest call.
  auto record = [&] { return answer("qzv.user.info.get")["user"]; };
  struct Case {
    const char* upload;
    const char* remove;
    const char* part;
    const char* key;
    const char* path;
  } cases[] = {
      {"qzv.user.audio.upload", "qzv.user.audio.del", "audio", "user_audio", "/uploads/10001/userAudio.mp3"},
      {"qzv.user.video.upload", "qzv.user.video.del", "video", "user_vedio", "/uploads/10001/capturedvideo.mp4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.upload);
    // Without its file part the upload is refused and nothing changes.
    const std::string before = textAt(record(), c.key);
    EXPECT_EQ(textAt(answer(c.upload)["msgInfo"], "msg"), "Failure");
    EXPECT_EQ(textAt(record(), c.key), before);

    const Json uploaded = answer(c.upload, {{c.part, "the bytes of " + std::string(c.part)}});
    EXPECT_EQ(textAt(uploaded["msgInfo"], "msg"), "Success");
    // The address keeps {{server}} as literal text in the reply and in the record, while the store
    // files the bytes under the bare path.
    EXPECT_EQ(textAt(uploaded, "url"), std::string("{{server}}") + c.path);
    EXPECT_EQ(textAt(record(), c.key), std::string("{{server}}") + c.path);
    EXPECT_EQ(store.file(c.path), "the bytes of " + std::string(c.part));

    EXPECT_EQ(textAt(answer(c.remove)["msgInfo"], "msg"), "Success");
    // Deleting leaves the field empty; the address from the sample data does not come back.
    EXPECT_EQ(textAt(record(), c.key), "");
  }
  // A "uid" that is no member number keeps nothing: the folder answers.
  EXPECT_FALSE(profile.answer("qzv.user.audio.upload", {{"uid", "../10001"}}, {{"audio", "other bytes"}}));
  EXPECT_FALSE(store.file("/uploads/../10001/userAudio.mp3"));
  EXPECT_FALSE(store.file("/uploads/10002/userAudio.mp3"));
  EXPECT_FALSE(store.file("/uploads/10001/../10001/userAudio.mp3"));
  // Another member's record is not touched.
  auto other = profile.answer("qzv.user.info.get", {{"uid", "10002"}});
  ASSERT_TRUE(other);
  EXPECT_EQ(textAt(parseJson(*other).value_or(Json())["user"], "user_audio"), "{{server}}/im/voice.wav");
}

}  // namespace
}  // namespace qzv::test
