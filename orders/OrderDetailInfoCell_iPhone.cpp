/*
 * Shows a shipment's carrier and parcel number and accepts taps, which the detail board answers.
 */
#include "orders/OrderDetailInfoCell_iPhone.h"

namespace qzv {

OrderDetailInfoCell_iPhone::OrderDetailInfoCell_iPhone(Application& app) : TemplateCell(app) {
  declareClass(declaredClass);
  setTappable(true);
}

void OrderDetailInfoCell_iPhone::dataDidChange() {
  if (!data().is_object()) return;
  const Json* logistics = member(data(), "logistics");
  // Without a "logistics" record the label is emptied, so no earlier carrier stays.
  query("#ordertype").text(logistics ? textAt(*logistics, "logis_name") : std::string());
  query("#ordernumber").text("物流单号：" + textAt(data(), "ship_num"));
}

}  // namespace qzv
