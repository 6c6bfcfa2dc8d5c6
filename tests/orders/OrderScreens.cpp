/*
 * Sets up what the order screen tests start from: an app with its subsystems registered, a stored
 * member and a fixed address list.
 */
#include "tests/orders/OrderScreens.h"

#include "accounts/CurrentUserStore.h"
#include "app/Subsystems.h"
#include "tests/support/ApiHarness.h"

namespace qzv::test {

OrderScreens::OrderScreens() {
  registerSubsystems(app());
  EXPECT_TRUE(app().shared<CurrentUserStore>().replace({{"user_id", 10001}, {"user_nick", "小青"}}));
}

// The default address is second, not first, so tests can tell a picked address (32) from the
// fallback to the first (31).
Json sampleAddresses() {
  auto address = [](int id, const char* name, const char* mobile, const char* areas, const char* street, int isDefault) {
    return Json{{"addr_id", id},       {"addr_name", name}, {"addr_mobile", mobile}, {"postcode", "310013"},
                {"area_ids", "33,3301,330106"}, {"area_names", areas}, {"addr", street}, {"is_default", isDefault}};
  };
  return Json::array({address(31, "陈静", "13800138000", "浙江,杭州,西湖区", "文三路 90 号", 0),
                      address(32, "林涛", "13900139000", "上海,上海,浦东新区", "世纪大道 100 号", 1),
                      address(33, "王芳", "15800158000", "北京,北京,朝阳区", "建国路 8 号", 0)});
}

}  // namespace qzv::test
