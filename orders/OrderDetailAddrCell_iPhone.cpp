/*
 * Fills the consignee row and works out its height. Measuring and display both take their text
 * from addressLine(), so a change of wording there keeps the two in step.
 */
#include "orders/OrderDetailAddrCell_iPhone.h"

#include "platform/core/BidiIsolate.h"
#include "platform/ui/text/TextMetrics.h"

namespace qzv {

namespace {
// Used for measuring only; nothing here sets this size or width on the label.
constexpr double addressFontSize = 14;
constexpr double addressWidth = 300;
constexpr double oneLine = 17;
}  // namespace

OrderDetailAddrCell_iPhone::OrderDetailAddrCell_iPhone(Application& app) : TemplateCell(app) {
  declareClass(declaredClass);
}

std::string OrderDetailAddrCell_iPhone::addressLine(const Json& consignee) {
  return "收货人地址：" + isolated(textAt(consignee, "con_area_names")) + "," + isolated(textAt(consignee, "con_add"));
}

Points OrderDetailAddrCell_iPhone::heightFor(const Json& consignee, const TextMetrics& metrics) {
  if (!consignee.is_object()) return 0;
  const TextSize size = metrics.sizeOf(addressLine(consignee), Font{"", addressFontSize, false}, addressWidth);
  // There are just two heights: a text measured at 34 points gets 180, and so does one at 51.
  return size.height > oneLine ? twoLineHeight : oneLineHeight;
}

void OrderDetailAddrCell_iPhone::dataDidChange() {
  if (!data().is_object()) return;
  query("#people").text("收货人姓名：" + isolated(textAt(data(), "con_name")));
  query("#phone").text("收货人电话：" + textAt(data(), "con_mobile"));
  query("#addr").text(addressLine(data()));
}

}  // namespace qzv
