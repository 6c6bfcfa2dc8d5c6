/*
 * Turns the shared address form into one that adds an address. The base class runs the commit
 * checks and hands over the finished form, which goes out through the board's AddrModel with the
 * board as responder.
 */
#include "orders/AddrAddBoard_iPhone.h"

#include "orders/AddrController.h"
#include "orders/AddrModel.h"
#include "platform/ui/view/TextView.h"

namespace qzv {

AddrAddBoard_iPhone::AddrAddBoard_iPhone(Application& app) : AddressEditBoard(app, "AddrAddBoard_iPhone") {
  onReply(AddrController::addUserAddr, [this](const ApiReply& reply) { changeReply(reply, "添加成功！"); });
}

void AddrAddBoard_iPhone::willAppear() {
  AddressEditBoard::willAppear();
  if (auto* street = query("#acticeTitle").as<TextView>()) street->setPlaceholderColor(Color::rgb(210, 210, 215));
}

void AddrAddBoard_iPhone::sendForm(Json form) { addrModel().addUserAddr(form, this); }

}  // namespace qzv
