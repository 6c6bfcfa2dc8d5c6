/*
 * Builds order and search-reply JSON for tests and reads the order list through its live cells.
 * The constructor hooks the checkout's opener, so a checkout leaves its request in `checkouts` and
 * shows a placeholder board. The row helpers build on each other: `row` finds the cell, `inRow`
 * queries it, and the rest read, test or tap what that returns. No view is kept between calls, so
 * each call looks at the list in front at that moment.
 */
#include "tests/orders/OrderFollowUpScreens.h"

#include "common/BoardOpening.h"
#include "common/OpenCheckout.h"
#include "orders/OrderModel.h"
#include "platform/ui/list/ListView.h"
#include "tests/support/ui/PendingPageBoard.h"

namespace qzv::test {

Json makeOrder(const std::string& num, int state, const std::string& role, const Json& more) {
  Json order = {{"order_num", num},
                {"order_status", {{"order_status_id", std::to_string(state)}, {"order_status_name", "状态" + std::to_string(state)}}},
                {"product", {{"product_id", "30011"}, {"product_name", "无线耳机"}, {"product_price", "599.00"},
                             {"product_imgs", Json::array()}}},
                {"product_num", "2"},
                {"order_date", "2015-12-28 10:12:00"},
                {"order_acc", "1198.00"},
                {"buyer_msg", ""},
                {"order_vir", "0"},
                {"order_rights", "0"},
                {"order_user_status", role}};
  // Merging is by top-level key: a "product" in `more` replaces the whole default product with its
  // id, name and price. To add one nested field, change the returned order instead.
  if (more.is_object()) order.update(more);
  return order;
}

Json orderPage(const Json& orders, int pageNo, int hasNext) {
  return {{"msgInfo", {{"msg", "Success"}, {"msgdetail", ""}}},
          {"page", {{"page_no", pageNo}, {"has_next", hasNext}}},
          {"orderArray", orders}};
}

OrderFollowUpScreens::OrderFollowUpScreens() : devices(app()) {
  registerOpener<OpenCheckout>(app(), [this](Application& app, const OpenCheckout& open) {
    checkouts.push_back(open.request);
    return Board::make<PendingPageBoard>(app, "收银台");
  });
}

TemplateCell* OrderFollowUpScreens::row(std::size_t index) {
  ListView* rows = screen.list("#list");
  return rows ? rows->cellAt(index) : nullptr;
}

View* OrderFollowUpScreens::inRow(std::size_t index, std::string_view selector) {
  TemplateCell* cell = row(index);
  return cell ? cell->query(selector).view() : nullptr;
}

bool OrderFollowUpScreens::rowShows(std::size_t index, std::string_view selector) {
  // A hidden ancestor hides the element too, so the walk climbs through the row to the root view.
  // A missing element skips the loop and gives false below.
  for (View* view = inRow(index, selector); view; view = view->superview())
    if (view->isHidden()) return false;
  return inRow(index, selector) != nullptr;
}

bool OrderFollowUpScreens::tapInRow(std::size_t index, std::string_view selector) {
  if (!rowShows(index, selector)) return false;
  const Rect frame = inRow(index, selector)->frameInWindow();
  // The tap goes to a window point, not to the view: a frame at x 100 with width 40 is tapped at x
  // 120.
  screen.tapAt({frame.x + frame.width / 2, frame.y + frame.height / 2});
  return true;
}

std::string OrderFollowUpScreens::rowText(std::size_t index, std::string_view selector) {
  View* view = inRow(index, selector);
  return view && row(index) ? row(index)->query(selector).text() : "";
}

bool OrderFollowUpScreens::ordersLoaded() { return app().shared<OrderModel>().loaded(); }

std::vector<AnalyticsAttributes> OrderFollowUpScreens::events(const std::string& name) const {
  std::vector<AnalyticsAttributes> found;
  for (const auto& entry : devices.analytics.entries)
    if (entry.kind == "event" && entry.name == name) found.push_back(entry.attributes);
  return found;
}

}  // namespace qzv::test
