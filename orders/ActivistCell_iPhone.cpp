/*
 * Binds one claim record to the template's header elements and turns taps on four of them into
 * signals that carry the record. The filling is a static method, so
 * ActivistMeddleDetailCell_iPhone can run the same code on itself. The protected constructor lets
 * that subclass declare its own class name and still get the tap handlers.
 */
#include "orders/ActivistCell_iPhone.h"

#include "orders/RightsClaimRecord.h"
#include "platform/ui/signal/ViewSignal.h"

namespace qzv {

ActivistCell_iPhone::ActivistCell_iPhone(Application& app) : ActivistCell_iPhone(app, declaredClass) {}

ActivistCell_iPhone::ActivistCell_iPhone(Application& app, std::string_view className) : TemplateCell(app) {
  declareClass(className);
  for (auto [element, signal] : {std::pair{"detail", DETAIL}, std::pair{"userDetail", USERDETAIL},
                                 std::pair{"customer", CUSTOMER}, std::pair{"orderDetail", ORDERDETAIL}})
    handle(element, [this, signal](ViewSignal&) {
      // Without a record the tap is dropped, so a listener that receives one of these signals
      // finds an object in it.
      if (data().is_object()) raise(std::string(signal), data());
    });
}

void ActivistCell_iPhone::fill(TemplateCell& cell, const Json& claim) {
  const RightsClaimRecord record(claim);
  const RightsMemberRecord claimant = record.claimant();
  cell.query("#orderNum").text("维权订单：" + record.orderNum() + ">");
  cell.query("#status").text(record.statusName());
  cell.query("#birthbg").image(claimant.isMan() ? "man_1.png" : "woman_1.png");
  cell.query("#seximg").imageUrl(claimant.genderImage());
  cell.query("#userImg").imageUrl(claimant.avatar());
  cell.query("#userNick").text(claimant.nick());
  cell.query("#userAge").text(claimant.age());
  cell.query("#activistNum").text("维权编号：" + record.rightsNum());
  cell.query("#activistDate").text("维权日期：" + record.date());
  cell.query("#price").text("维权金额：￥" + record.price());
}

void ActivistCell_iPhone::dataDidChange() {
  if (data().is_object()) fill(*this, data());
}

}  // namespace qzv
