/*
 * Writes one top-up or withdrawal record into the row's labels, telling the two apart by "pay_way"
 * and copying the server's texts without parsing them.
 */
#include "payment/PocketLogCell_iPhone.h"

namespace qzv {

PocketLogCell_iPhone::PocketLogCell_iPhone(Application& app) : TemplateCell(app) { declareClass(declaredClass); }

void PocketLogCell_iPhone::dataDidChange() {
  const Json record = data().is_object() ? data() : Json::object();
  const Json* status = member(record, "pay_status");
  query("#status").text(status ? textAt(*status, "pay_status_name") : std::string());
  const Json* way = member(record, "pay_way");
  const std::string serial = "流水号：" + textAt(record, "trade_no");
  if (way) {
    query("#tips").text(serial + "  " + textAt(*way, "way_name"));
    // The sign is put before the text as sent: a trade_price of "5" shows "+5", with no currency
    // sign or added decimals.
    query("#price").text("+" + textAt(record, "trade_price"));
  } else {
    query("#tips").text(serial);
    query("#price").text("-" + textAt(record, "trade_price"));
  }
  query("#date").text(textAt(record, "trade_date"));
}

}  // namespace qzv
