/*
 * Overlays the system_version setting on a fresh app and checks that DeviceInfo reads the leading
 * number from text or from a JSON number, giving 0 for text without one.
 */
#include "platform/ui/window/DeviceInfo.h"
#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

namespace qzv::test {
namespace {

TEST(DeviceInfoTest, TheSystemVersionReadsAsItsLeadingNumber) {
  struct Case {
    Json setting;
    double version;
  };
  for (const Case& c : {Case{"8.0", 8}, Case{"7.1", 7.1}, Case{"10.3", 10.3}, Case{"8.0.2", 8}, Case{" 9", 9},
                        Case{8, 8}, Case{7.5, 7.5}, Case{"beta", 0}, Case{"", 0}}) {
    SCOPED_TRACE(c.setting.dump());
    // A new app per case puts the overlay in place before DeviceInfo is asked for.
    TestApp app;
    const_cast<BuildSettings&>(app->settings()).overlay(Json{{"system_version", c.setting}});
    EXPECT_DOUBLE_EQ(app->shared<DeviceInfo>().systemVersion(), c.version);
  }
}

}  // namespace
}  // namespace qzv::test
