/*
 * Builds the table of member and friend operations that tests run against a prepared device, each
 * row pairing an operation and its parameters with the request it should produce.
 * prepareMemberDevice() fills the settings, the credential store and the cache with the values
 * that operations read for themselves, and the rows expect those same values back. The two
 * therefore have to be changed together. A row can also carry a step that alters the prepared
 * device for its case. memberOperationCases() hands out the finished table.
 */
#include "tests/accounts/MemberOperationCases.h"

#include "accounts/CurrentUserStore.h"
#include "accounts/PeopleController.h"
#include "accounts/UserController.h"
#include "platform/store/CredentialStore.h"
#include "platform/store/SettingsStore.h"

namespace qzv::test {

// The length is passed because the bytes contain nulls; built from the bare literal, the string
// would end after four bytes. Eleven bytes are written out, and the twelfth is the literal's
// closing null.
std::string sampleVoice() { return std::string("ID3\x03\0\0voice", 12); }
// The literal is split because a hex escape takes in as many hex digits as follow, so "\x18f"
// would swallow the f. Four bytes plus the eight of "ftypmp42" make 12, and without the length the
// string would be empty, as it starts with a null.
std::string sampleVideo() { return std::string("\0\0\0\x18" "ftypmp42", 12); }

// Leaves the device as if a member were signed in and a registration and a password reset were
// half done. The rows then need to pass just the last piece, such as the SMS code.
void prepareMemberDevice(AccountsTestApp& app) {
  app.storeMember(sampleMember());
  auto& settings = app->shared<SettingsStore>();
  // The reg values come back in the account creation row: regNick as "nick", regGid as "gid" and
  // so on. Some are numbers and some are text, yet both are expected as text in the request, so
  // the 1 of regGid and the "1" of regPid both become "1".
  settings.set("regNick", Json("小新"));
  settings.set("regGid", Json(1));
  settings.set("regPid", Json("1"));
  // Also the number expected for the registration code, the recovery code and the password reset,
  // which receive no mobile as a parameter.
  settings.set("regMobile", Json("13900000000"));
  settings.set("regBirthday", Json("1995-05-05"));
  settings.set("regImg", Json("/9j/4AAQSkZJRg=="));
  // Differs from regPid on purpose of the check: the reset row expects "2", so reading the
  // registration's value instead would fail.
  settings.set("resetPid", Json(2));
  settings.set("forgetUid", Json("10007"));
  // The settings hold paths, not contents, so the files are really written to the cache for the
  // two upload operations to find.
  settings.set("musicStr", Json(app.writeCacheFile("userAudio.mp3", sampleVoice()).string()));
  settings.set("videoStr", Json(app.writeCacheFile("capturedvideo.mp4", sampleVideo()).string()));
  // The passwords go into the credential store, not the settings, and are expected as "psw" on
  // account creation and "npsw" on reset.
  auto& credentials = app->shared<CredentialStore>();
  credentials.setItem("regPsw", "reg-secret");
  credentials.setItem("resetNpsw", "reset-secret");
}

namespace {

// The longer duration goes to account creation, with or without a photo, and to adding a wall
// photo. Photo replacement and the voice and video uploads carry the normal one.
constexpr auto normal = seconds(30);
constexpr auto upload = seconds(300);
// Has to equal the id of the member that prepareMemberDevice() stores, because most rows expect it
// without passing it in.
const std::string uid = "10001";

// For a row's own step, to take away one prepared value and show that its field then disappears
// from the request.
void removeSetting(AccountsTestApp& app, const char* name) { app->shared<SettingsStore>().remove(name); }

// A row gives a label, the operation, its parameters, the server method, the way of sending, the
// expected fields and a duration, with an optional step on the app at the end. Expected fields are
// text throughout, even where the parameter is a number: pid 1 is expected as "1".
std::vector<MemberOperationCase> makeCases() {
  using U = UserController;
  const auto q = SentAs::query, f = SentAs::form, m = SentAs::multipart;
  // Here "uid" is the member being viewed and "bid" the one signed in. The blacklist rows use the
  // same two names the other way round, with "uid" as the signed-in member.
  const std::vector<std::pair<std::string, std::string>> otherMember = {{"uid", "10002"}, {"bid", uid}};
  // Shared by the three blacklist checks, which pass otherId as a number or as text and must
  // produce the same fields.
  const std::vector<std::pair<std::string, std::string>> blackCheck = {{"current_id", uid}, {"other_id", "10002"}};
  // Missing values drop their field instead of sending it empty: no "img" without a photo, no
  // "uid" without a stored member, no "parent_id" without a parent. An empty nickname is dropped
  // too, but one of a single blank is sent, and the hobby keeps its outer blanks. Countries leave
  // out the parentId they are given. Some names change on the way: "ps" and "nps" become "opsw"
  // and "npsw". The e-mail code adds the stored member's nickname.
  return {
      {"sign-in", U::getLogin, {{"mobile", "13800000000"}, {"pid", 1}, {"psw", "123456"}}, "qzv.user.login.get", q,
       {{"mobile", "13800000000"}, {"pid", "1"}, {"psw", "123456"}}, normal},
      {"account creation", U::getRegister, {{"smscode", "482913"}}, "qzv.user.info.add", f,
       {{"nick", "小新"}, {"gid", "1"}, {"pid", "1"}, {"mobile", "13900000000"}, {"psw", "reg-secret"},
        {"birthday", "1995-05-05"}, {"img", "/9j/4AAQSkZJRg=="}, {"smscode", "482913"}},
       upload},
      {"account creation without a photo", U::getRegister, {{"smscode", "482913"}}, "qzv.user.info.add", f,
       {{"nick", "小新"}, {"gid", "1"}, {"pid", "1"}, {"mobile", "13900000000"}, {"psw", "reg-secret"},
        {"birthday", "1995-05-05"}, {"smscode", "482913"}},
       upload, [](AccountsTestApp& app) { removeSetting(app, "regImg"); }},
      {"registration code", U::getCode, Json::object(), "qzv.user.regist.sms", q, {{"mobile", "13900000000"}},
       normal},
      {"recovery code", U::getForgetMessage, Json::object(), "qzv.user.psw.sms", q, {{"mobile", "13900000000"}},
       normal},
      {"password reset", U::getReset, {{"smscode", "5521"}}, "qzv.user.psw.reset", f,
       {{"mobile", "13900000000"}, {"pid", "2"}, {"npsw", "reset-secret"}, {"uid", "10007"}, {"smscode", "5521"}},
       normal},
      {"nickname check", U::checkUserNick, {{"nick", "小新"}}, "qzv.user.nick.check", q, {{"nick", "小新"}}, normal},
      {"phone check", U::checkUserMobile, {{"dict", {{"mobile", "13900000000"}, {"pid", 1}}}},
       "qzv.user.mobile.check", q, {{"pid", "1"}, {"mobile", "13900000000"}}, normal},
      {"calling codes", U::getPrefix, Json::object(), "qzv.mobile.prefix.get", q, {}, normal},
      {"push token", U::registerToken, {{"dict", {{"uid", 10001}, {"token", "ab12cd34"}}}},
       "qzv.user.token.register", f, {{"uid", uid}, {"token", "ab12cd34"}}, normal},
      {"own record", U::getUserInfo, Json::object(), "qzv.user.info.get", q, {{"uid", uid}}, normal},
      {"own record without a stored member", U::getUserInfo, Json::object(), "qzv.user.info.get", q, {}, normal,
       [](AccountsTestApp& app) { app->shared<CurrentUserStore>().clear(); }},
      {"profile edit", U::editUser, Json::object(), "qzv.user.info.edit", f,
       {{"uid", uid}, {"gid", "2"}, {"birthday", "1990-03-08"}, {"nick", "小青"}, {"eid", "3"}, {"iid", "5"},
        {"areas", "33,3301,330106"}, {"home", "浙江 杭州 西湖区"}, {"pos", "设计师"}, {"addr", "西湖"},
        {"hobby", " 读书 "}, {"signature", "你好"}},
       normal},
      {"main photo", U::getUserImage, Json::object(), "qzv.user.img.signle", q, {{"uid", uid}}, normal},
      {"own wall", U::getImages, Json::object(), "qzv.user.img.get", q, {{"uid", uid}}, normal},
      {"another member's wall", U::getOtherImages, {{"uid", 10002}}, "qzv.user.img.get", q, {{"uid", "10002"}},
       normal},
      {"wall photo", U::addImage, {{"img", "AAAA"}}, "qzv.user.img.add", f, {{"uid", uid}, {"img", "AAAA"}}, upload},
      {"photo replacement", U::editUserImage, {{"dict", {{"imgid", "5"}, {"img", "BBBB"}}}}, "qzv.user.img.edit", f,
       {{"uid", uid}, {"img", "BBBB"}, {"imgid", "5"}}, normal},
      {"photo deletion", U::deleteImage, {{"imageId", "5"}}, "qzv.user.img.del", f, {{"uid", uid}, {"imgid", "5"}},
       normal},
      {"photo swap", U::changeImage, {{"oimgId", "5"}, {"nimgId", 6}}, "qzv.user.img.change", f,
       {{"uid", uid}, {"oimgId", "5"}, {"nimgId", "6"}}, normal},
      {"voice upload", U::uploadMusic, Json::object(), "qzv.user.audio.upload", m, {{"uid", uid}}, normal},
      {"voice deletion", U::deleteMusic, Json::object(), "qzv.user.audio.del", f, {{"uid", uid}}, normal},
      {"video upload", U::uploadVideo, Json::object(), "qzv.user.video.upload", m, {{"uid", uid}}, normal},
      {"video deletion", U::deleteVideo, Json::object(), "qzv.user.video.del", f, {{"uid", uid}}, normal},
      {"emotional states", U::getUserEmotion, Json::object(), "qzv.user.emotion.get", q, {}, normal},
      {"industries", U::getUserWork, Json::object(), "qzv.user.industry.get", q, {}, normal},
      {"countries", U::getCountry, {{"parentId", "9"}}, "qzv.area.get", q, {{"type", "1"}}, normal},
      {"provinces", U::getProvince, {{"parentId", "1"}}, "qzv.area.get", q, {{"type", "2"}, {"parent_id", "1"}},
       normal},
      {"cities", U::getCity, {{"parentId", 11}}, "qzv.area.get", q, {{"type", "3"}, {"parent_id", "11"}}, normal},
      {"districts", U::getDistrict, {{"parentId", "1101"}}, "qzv.area.get", q,
       {{"type", "4"}, {"parent_id", "1101"}}, normal},
      {"districts without a parent", U::getDistrict, Json::object(), "qzv.area.get", q, {{"type", "4"}}, normal},
      {"another member's page", U::getOtherUserInfo, {{"uid", "10002"}}, "qzv.user.other.get", q, otherMember,
       normal},
      {"member by number", U::getOtherUserDetail, {{"uid", 10002}}, "qzv.user.other.get", q, otherMember, normal},
      {"seller before a chat", U::getOtherChatUserInfo, {{"uid", "10002"}}, "qzv.user.other.get", q, otherMember,
       normal},
      {"member by instant-messaging name", U::getUserInfoByHx, {{"hxid", "qzv10002"}}, "qzv.user.info.get", q,
       {{"hxid", "qzv10002"}}, normal},
      {"contact by instant-messaging name", U::getUserInfoOtherByHx, {{"hxid", "qzv10002"}}, "qzv.user.info.get", q,
       {{"hxid", "qzv10002"}}, normal},
      {"blacklist check", U::checkUserBlack, {{"otherId", 10002}}, "qzv.user.blacklist.check", q, blackCheck,
       normal},
      {"blacklist check of a product", U::checkUserDetailBlack, {{"otherId", "10002"}}, "qzv.user.blacklist.check",
       q, blackCheck, normal},
      {"blacklist check of the messages", U::checkUserMessageBlack, {{"otherId", "10002"}},
       "qzv.user.blacklist.check", q, blackCheck, normal},
      {"blocking", U::addBlackList, {{"dict", {{"bid", 10003}, {"uid", 10001}}}}, "qzv.user.blacklist.add", f,
       {{"uid", uid}, {"bid", "10003"}}, normal},
      {"unblocking", U::delBlackList, {{"bid", "10003"}}, "qzv.user.blacklist.del", f,
       {{"uid", uid}, {"bid", "10003"}}, normal},
      {"blacklist page", U::getBlackList, {{"dict", {{"page_no", 1}, {"page_size", 20}}}}, "qzv.user.blacklist.get",
       q, {{"uid", uid}, {"page_size", "20"}, {"page_no", "1"}}, normal},
      {"complaint", U::addComplain, {{"dict", {{"w_uid", 10003}, {"ids", 2}}}}, "qzv.complain.blacklist.add", f,
       {{"t_uid", uid}, {"ids", "2"}, {"w_uid", "10003"}}, normal},
      {"e-mail check", U::checkEmail, {{"email", "qing@mail.example"}}, "qzv.user.email.check", q,
       {{"email", "qing@mail.example"}}, normal},
      {"e-mail code", U::sendEmail, {{"email", "qing@mail.example"}}, "qzv.user.bindemail.send", q,
       {{"email", "qing@mail.example"}, {"nick", "小青"}}, normal},
      {"e-mail binding", U::bindEmail, {{"email", "qing@mail.example"}, {"code", "7788"}}, "qzv.user.email.bind", f,
       {{"uid", uid}, {"email", "qing@mail.example"}, {"code", "7788"}}, normal},
      {"password change", U::editPassword, {{"dict", {{"ps", "old-pw"}, {"nps", "new-pw"}}}}, "qzv.user.psw.edit",
       f, {{"uid", uid}, {"npsw", "new-pw"}, {"opsw", "old-pw"}}, normal},
      {"feedback", U::addFeedBack, {{"content", "很好用"}}, "qzv.user.feedback.add", f,
       {{"uid", uid}, {"content", "很好用"}}, normal},
      {"friends", PeopleController::getFriend, {{"dict", {{"pageSize", 20}, {"pageNo", 1}}}}, "qzv.user.friend.get",
       q, {{"uid", uid}, {"page_no", "1"}, {"page_size", "20"}}, normal},
      {"friends with an empty nickname", PeopleController::getFriend,
       {{"dict", {{"nick", ""}, {"pageNo", "1"}, {"pageSize", "100"}}}}, "qzv.user.friend.get", q,
       {{"uid", uid}, {"page_no", "1"}, {"page_size", "100"}}, normal},
      {"friends by a nickname of one blank", PeopleController::getFriend,
       {{"dict", {{"nick", " "}, {"pageNo", "1"}, {"pageSize", "100"}}}}, "qzv.user.friend.get", q,
       {{"uid", uid}, {"page_no", "1"}, {"page_size", "100"}, {"nick", " "}}, normal},
  };
}

}  // namespace

const std::vector<MemberOperationCase>& memberOperationCases() {
  // Built on the first call and kept until the program ends, so references to its rows stay valid
  // between calls.
  static const std::vector<MemberOperationCase> cases = makeCases();
  return cases;
}

}  // namespace qzv::test
