#include "tests/platform/api/TestControllers.h"

namespace qzv::test {

namespace {

ApiOperation::Collector inputs(std::vector<std::pair<std::string, std::string>> keys) {
  return [keys](const ApiMessage& message, BusinessParams& params) {
    for (const auto& [param, input] : keys) params.add(param, message.input(input));
  };
}

ApiOperation::Collector dict(std::vector<std::string> keys) {
  return [keys](const ApiMessage& message, BusinessParams& params) {
    for (const auto& key : keys) params.add(key, message.dictValue(key));
  };
}

std::vector<ApiOperation> memberRows() {
  return {
      {"getLogin", "qzv.user.login.get", ApiVerb::get, {}, inputs({{"mobile", "mobile"}, {"pid", "pid"}, {"psw", "psw"}}), {}},
      {"getRegister", "qzv.user.info.add", ApiVerb::post, seconds(300),
       [](const ApiMessage& message, BusinessParams& params) {
         for (const char* key : {"nick", "gid", "pid", "mobile", "psw", "birthday", "img"})
           params.add(key, message.dictValue(key));
         params.add("smscode", message.input("smscode"));
       },
       {}},
      {"getCountry", "qzv.area.get", ApiVerb::get, {},
       [](const ApiMessage&, BusinessParams& params) { params.add("type", Json(1)); }, {}},
      {"getDistrict", "qzv.area.get", ApiVerb::get, {},
       [](const ApiMessage& message, BusinessParams& params) {
         params.add("type", Json(4));
         params.add("parent_id", message.input("parentId"));
       },
       {}},
      {"editUserImage", "qzv.user.img.edit", ApiVerb::post, {}, dict({"uid", "img", "imgid"}), {}},
      {"addImage", "qzv.user.img.add", ApiVerb::post, seconds(300), inputs({{"uid", "uid"}, {"img", "img"}}), {}},
      {"uploadMusic", "qzv.user.audio.upload", ApiVerb::multipart, {},
       [](const ApiMessage& message, BusinessParams& params) {
         params.add("uid", message.input("uid"));
         if (const Json* path = message.input("path")) params.addFile("audio", asText(*path), "userAudio.mp3", std::nullopt);
       },
       {}},
      {"registerToken", "qzv.user.token.register", ApiVerb::post, {}, dict({"uid", "token"}), {}},
      {"getAccessToken", {}, ApiVerb::get, {}, dict({"appid", "secret", "grant_type"}), "wechat_token_url"},
  };
}

std::vector<ApiOperation> peopleRows() {
  return {
      {"getFriend", "qzv.user.friend.get", ApiVerb::get, {},
       [](const ApiMessage& message, BusinessParams& params) {
         params.add("uid", message.input("uid"));
         params.add("page_no", message.dictValue("pageNo"));
         params.add("page_size", message.dictValue("pageSize"));
         const Json* nick = message.dictValue("nick");
         if (nick && !asText(*nick).empty()) params.add("nick", nick);
       },
       {}},
  };
}

}  // namespace

MemberTestController::MemberTestController(Application& app)
    : ApiController(app, std::string(className), memberRows()) {}

PeopleTestController::PeopleTestController(Application& app)
    : ApiController(app, std::string(className), peopleRows(), SystemParamOrder::methodAfterSystem) {}

}  // namespace qzv::test
