/*
 * Checks that each area request changes only its own level in AreaModel. A snapshot of the message
 * info and all four lists is compared after each reply with an expected snapshot in which only
 * that step's parts were changed, so a list altered by another level's reply is caught.
 */
#include "accounts/AreaModel.h"

#include "tests/accounts/AccountsTestApp.h"

#include <gtest/gtest.h>

#include <functional>

namespace qzv::test {
namespace {

Json properties(const AreaModel& model) {
  return {{"msgInfo", model.msgInfo()},
          {"country", model.countryArray()},
          {"province", model.provinceArray()},
          {"city", model.cityArray()},
          {"district", model.districtArray()}};
}

// The outer braces make a list that holds one area object, the shape of "areaArray".
Json areas(const std::string& id, const std::string& name) { return {{{"area_id", id}, {"area_name", name}}}; }

TEST(AreaModelTest, EachLevelReplacesOnlyItsOwnList) {
  AccountsTestApp app;
  MessageRecorder board(app.app());
  auto model = ScreenModel::newModelWithObserver<AreaModel>(app.app(), board);
  struct Step {
    std::string level;
    std::string type;
    std::function<ApiMessagePtr()> send;
    Json list;
  };
  // The last step repeats the province level with everything filled: province goes from 33 to 31,
  // while city 3301 and district 330106 must stay.
  const std::vector<Step> steps = {
      {"country", "1", [&] { return model->reload(&board); }, areas("1", "中国")},
      {"province", "2", [&] { return model->getProvince("1", &board); }, areas("33", "浙江")},
      {"city", "3", [&] { return model->getCity("33", &board); }, areas("3301", "杭州")},
      {"district", "4", [&] { return model->getDistrict("3301", &board); }, areas("330106", "西湖区")},
      {"province", "2", [&] { return model->getProvince("1", &board); }, areas("31", "上海")},
  };
  // Taken from the model itself, so the test assumes nothing about its initial values.
  Json expected = properties(*model);
  for (const auto& step : steps) {
    SCOPED_TRACE(step.level + " " + toJsonText(step.list));
    const Json info = {{"msg", "Success"}, {"msgdetail", step.level}};
    app.server().answerJson("qzv.area.get", {{"msgInfo", info}, {"areaArray", step.list}});
    auto message = step.send();
    app.settleOrFail(message);
    const std::string* type = app.server().last().field("type");
    // "none" stands for a missing field, so a request without "type" fails the comparison instead
    // of reading a null pointer.
    EXPECT_EQ(type ? *type : "none", step.type);
    expected["msgInfo"] = info;
    expected[step.level] = step.list;
    EXPECT_EQ(properties(*model), expected);
  }

  // A reply that cannot be parsed must change nothing, not even the message info, so the expected
  // snapshot is left as the last step made it.
  app.server().answer("qzv.area.get", FakeReply::text("not json"));
  app.settleOrFail(model->getDistrict("3301", &board));
  EXPECT_EQ(properties(*model), expected);
}

}  // namespace
}  // namespace qzv::test
