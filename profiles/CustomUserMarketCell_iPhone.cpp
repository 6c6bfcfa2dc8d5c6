/*
 * Fills the products strip: showRecords takes the products, and records() then decides whether
 * "#marketMore", hidden at the start of each fill, comes back.
 */
#include "profiles/CustomUserMarketCell_iPhone.h"

#include "profiles/CustomUserMarketDetailCell_iPhone.h"
#include "profiles/MemberRows.h"
#include "profiles/RecordHandoff.h"

namespace qzv {

CustomUserMarketCell_iPhone::CustomUserMarketCell_iPhone(Application& app)
    : RecordStripCell(app, declaredClass,
                      {CustomUserMarketDetailCell_iPhone::declaredClass, std::string(RecordHandoff::productDetail),
                       std::string(MARKETDETAIL), MemberRows::stripRows}) {
  handle(declaredClass, "marketMore", [this](ViewSignal&) { raise(std::string(MARKETALL)); });
}

void CustomUserMarketCell_iPhone::dataDidChange() {
  query("#marketMore").hide();
  query("#count").text(textAt(data(), "max_num"));
  const Json* products = member(data(), "products");
  // Without "products" an empty array is passed, so that records() below does not answer for
  // earlier data.
  showRecords(products ? *products : Json::array());
  if (!records().empty()) query("#marketMore").show();
}

}  // namespace qzv
