#include "tests/platform/api/TestControllers.h"

namespace qzv::test {

namespace {

using M = MemberTestController;

std::vector<ParamSource> dict(std::vector<std::string> keys) {
  std::vector<ParamSource> sources;
  for (auto& key : keys) sources.push_back(fromDict(key, key));
  return sources;
}

std::vector<ApiOperation> memberRows() {
  std::vector<ParamSource> registration = dict({"nick", "gid", "pid", "mobile", "psw", "birthday", "img"});
  registration.push_back(fromInput("smscode", "smscode"));
  return {
      ApiOperation::get(M::getLogin, "qzv.user.login.get",
                        {fromInput("mobile", "mobile"), fromInput("pid", "pid"), fromInput("psw", "psw")}),
      ApiOperation::post(M::getRegister, "qzv.user.info.add", registration).withTimeout(seconds(300)),
      ApiOperation::get(M::getCountry, "qzv.area.get", {fixedValue("type", 1)}),
      ApiOperation::get(M::getDistrict, "qzv.area.get", {fixedValue("type", 4), fromInput("parent_id", "parentId")}),
      ApiOperation::post(M::editUserImage, "qzv.user.img.edit", dict({"uid", "img", "imgid"})),
      ApiOperation::post(M::addImage, "qzv.user.img.add", {fromInput("uid", "uid"), fromInput("img", "img")})
          .withTimeout(seconds(300)),
      ApiOperation::multipart(M::uploadMusic, "qzv.user.audio.upload", {fromInput("uid", "uid")})
          .withCollector([](const ApiMessage& message, BusinessParams& params) {
            if (const Json* path = message.input("path"))
              params.addFile("audio", asText(*path), "userAudio.mp3", std::nullopt);
          }),
      ApiOperation::post(M::registerToken, "qzv.user.token.register", dict({"uid", "token"})),
      ApiOperation::outside(M::getAccessToken, ApiVerb::get, "wechat_token_url", dict({"appid", "secret", "grant_type"})),
  };
}

std::vector<ApiOperation> peopleRows() {
  ParamSource nick{"nick", [](const ApiMessage& message) -> std::optional<Json> {
                     const Json* value = message.dictValue("nick");
                     if (!value || asText(*value).empty()) return std::nullopt;
                     return *value;
                   }};
  return {ApiOperation::get(PeopleTestController::getFriend, "qzv.user.friend.get",
                            {fromInput("uid", "uid"), fromDict("page_no", "pageNo"), fromDict("page_size", "pageSize"),
                             nick})};
}

}  // namespace

MemberTestController::MemberTestController(Application& app) : ApiController(app, className, memberRows()) {}

PeopleTestController::PeopleTestController(Application& app)
    : ApiController(app, className, peopleRows(), SystemParamOrder::methodAfterSystem) {}

}  // namespace qzv::test
