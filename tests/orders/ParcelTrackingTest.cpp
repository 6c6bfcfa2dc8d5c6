// The parcel-tracking address: the carrier words removed, each value
// escaped on its own, only web bases.
#include "orders/ParcelTracking.h"

#include <gtest/gtest.h>

namespace qzv::test {
namespace {

// The two members the address is built from: the carrier's name and the parcel number.
Json shipment(const char* carrier, const char* number) {
  return {{"logistics", {{"logis_name", carrier}}}, {"ship_num", number}};
}

TEST(ParcelTrackingTest, TheAddressCarriesEachValueEscaped) {
  struct Case {
    const char* base;
    const char* carrier;
    const char* number;
    std::optional<std::string> address;
  };
  // The second case shows three rules at once: the base's trailing slash is not doubled, both
  // carrier words go, and the blank in "D 2" becomes %20. In the third, & and = are escaped, so a
  // parcel number cannot add parameters of its own.
  for (const Case& c : {
           Case{"http://t.example", "顺丰快递", "SF1", "http://t.example/index_all.html?type=%E9%A1%BA%E4%B8%B0&postid=SF1&callbackurl=qzv"},
           Case{"https://t.example/", "德邦物流快递", "D 2", "https://t.example/index_all.html?type=%E5%BE%B7%E9%82%A6&postid=D%202&callbackurl=qzv"},
           Case{"http://t.example", "EMS", "1&x=2", "http://t.example/index_all.html?type=EMS&postid=1%26x%3D2&callbackurl=qzv"},
           Case{"javascript:alert(1)", "EMS", "1", std::nullopt},
           Case{"ftp://t.example", "EMS", "1", std::nullopt},
           Case{"", "EMS", "1", std::nullopt},
       }) {
    SCOPED_TRACE(c.base);
    EXPECT_EQ(ParcelTracking::address(c.base, shipment(c.carrier, c.number), "qzv"), c.address);
  }
  EXPECT_EQ(ParcelTracking::address("http://t.example", Json(), "qzv"), std::nullopt);
}

TEST(ParcelTrackingTest, CarrierWordsGoQuickWordsFirst) {
  EXPECT_EQ(ParcelTracking::carrierType("中通快递"), "中通");
  EXPECT_EQ(ParcelTracking::carrierType("天天物流快递"), "天天");
  // Taking out "快递" first joins the rest into "物流", which is then removed as well. The reverse
  // order would leave "物流" behind.
  EXPECT_EQ(ParcelTracking::carrierType("物快递流"), "");
  EXPECT_EQ(ParcelTracking::carrierType("EMS"), "EMS");
}

}  // namespace
}  // namespace qzv::test
