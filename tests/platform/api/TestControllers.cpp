/*
 * Builds the rows that say which parameters each operation sends and where their values come from.
 * A value is read from the message's input or its dictionary, or is fixed in the row, so a test
 * controls the request through the message it sends. Each controller's constructor passes its
 * finished list to ApiController.
 */
#include "tests/platform/api/TestControllers.h"

namespace qzv::test {

namespace {

using M = MemberTestController;

// Each key serves as both the parameter name and the dictionary key, and the given order is kept.
std::vector<ParamSource> dict(std::vector<std::string> keys) {
  std::vector<ParamSource> sources;
  for (auto& key : keys) sources.push_back(fromDict(key, key));
  return sources;
}

// getCountry and getDistrict call the same server method; the fixed type, 1 or 4, tells them
// apart. Registration takes seven values from the dictionary and the smscode from the input.
std::vector<ApiOperation> memberRows() {
  std::vector<ParamSource> registration = dict({"nick", "gid", "pid", "mobile", "psw", "birthday", "img"});
  registration.push_back(fromInput("smscode", "smscode"));
  return {
      ApiOperation::of(M::getLogin, {fromInput("mobile", "mobile"), fromInput("pid", "pid"), fromInput("psw", "psw")}),
      ApiOperation::of(M::getRegister, registration).withTimeout(seconds(300)),
      ApiOperation::of(M::getCountry, {fixedValue("type", 1)}),
      ApiOperation::of(M::getDistrict, {fixedValue("type", 4), fromInput("parent_id", "parentId")}),
      ApiOperation::of(M::editUserImage, dict({"uid", "img", "imgid"})),
      ApiOperation::of(M::addImage, {fromInput("uid", "uid"), fromInput("img", "img")})
          .withTimeout(seconds(300)),
      ApiOperation::of(M::uploadMusic, {fromInput("uid", "uid")})
          .withCollector([](const ApiMessage& message, BusinessParams& params) {
            // Without a path input no file is added. The file name sent is fixed, whatever the
            // path is called.
            if (const Json* path = message.input("path"))
              params.addFile("audio", asText(*path), "userAudio.mp3", std::nullopt);
          }),
      ApiOperation::of(M::registerToken, dict({"uid", "token"})),
      ApiOperation::of(M::getAccessToken, dict({"appid", "secret", "grant_type"})),
  };
}

std::vector<ApiOperation> peopleRows() {
  // A missing nick and an empty one both give no value; otherwise the original Json is passed on,
  // not its text form.
  ParamSource nick{"nick", [](const ApiMessage& message) -> std::optional<Json> {
                     const Json* value = message.dictValue("nick");
                     if (!value || asText(*value).empty()) return std::nullopt;
                     return *value;
                   }};
  return {ApiOperation::of(PeopleTestController::getFriend, {fromInput("uid", "uid"), fromDict("page_no", "pageNo"), fromDict("page_size", "pageSize"),
                             nick})};
}

}  // namespace

// memberRows is a free function, so it can run before the base class is constructed.
MemberTestController::MemberTestController(Application& app) : ApiController(app, className, memberRows()) {}

PeopleTestController::PeopleTestController(Application& app)
    : ApiController(app, className, peopleRows(), SystemParamOrder::methodAfterSystem) {}

}  // namespace qzv::test
