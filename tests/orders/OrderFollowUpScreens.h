// The screens that follow an order, for tests: the client of OrderScreens
// with the device doubles (browser, analytics), a zone fixed to Shanghai,
// a recording checkout, and orders made to measure.
#pragma once

#include "common/CheckoutRequest.h"
#include "platform/ui/cell/TemplateCell.h"
#include "tests/orders/OrderScreens.h"
#include "tests/support/DeviceZone.h"
#include "tests/support/device/FakeDeviceServices.h"

#include <optional>
#include <string>
#include <vector>

namespace qzv::test {

// An order of `state` seen in `role` ("1" or "2"), with `more` merged in.
Json makeOrder(const std::string& num, int state, const std::string& role, const Json& more = Json::object());
// A page of the order search.
Json orderPage(const Json& orders, int pageNo = 1, int hasNext = 0);

class OrderFollowUpScreens : public OrderScreens {
 protected:
  OrderFollowUpScreens();

  // The shared order model's loaded flag.
  bool ordersLoaded();
  // The events logged under `name`, in order.
  std::vector<AnalyticsAttributes> events(const std::string& name) const;

  // The live row `index` of the list "#list" in front, or null.
  TemplateCell* row(std::size_t index);
  // The element `selector` of row `index`, or null.
  View* inRow(std::size_t index, std::string_view selector);
  // Taps the centre of the element of row `index`; false when it is missing or hidden.
  bool tapInRow(std::size_t index, std::string_view selector);
  // The text of the element of row `index`, "" when missing.
  std::string rowText(std::size_t index, std::string_view selector);
  // Whether the element of row `index` shows (it and its row not hidden).
  bool rowShows(std::size_t index, std::string_view selector);

  DeviceZone zone{"Asia/Shanghai"};
  FakeDeviceServices devices;
  // The requests the checkout was opened with.
  std::vector<CheckoutRequest> checkouts;
};

}  // namespace qzv::test
