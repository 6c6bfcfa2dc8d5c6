/*
 * Sends address requests for a board and stores what their replies bring. The constructor
 * registers one keeper per operation; the sending methods only attach the inputs that
 * AddrController's parameter sources look up by name, so both sides must agree on "state", "aid"
 * and "data".
 */
#include "orders/AddrModel.h"

#include "orders/AddrController.h"
#include "platform/api/ApiReply.h"

namespace qzv {

using A = AddrController;

AddrModel::AddrModel(Application& app) : ScreenModel(app) {
  app.shared<AddrController>();
  keep(A::getAddr, [this](const ApiReply& reply) { resultArray_ = reply.list("userAddressArray"); });
  keep(A::getUserAddrDetail, [this](const ApiReply& reply) { detailDict_ = reply.value("userAddress"); });
  // Add, edit and delete share one flag, so it speaks for whichever was answered last. Only the
  // member's presence counts, not its value.
  for (OperationName name : {A::addUserAddr, A::editUserAddr, A::delUserAddr})
    keep(name, [this](const ApiReply& reply) { resultPresent_ = member(reply.envelope(), "result") != nullptr; });
}

ApiMessagePtr AddrModel::getUserAddr(int state, ApiResponder* requester) {
  return send(A::getAddr, requester, {{"state", state}});
}
ApiMessagePtr AddrModel::addUserAddr(const Json& form, ApiResponder* requester) {
  return send(A::addUserAddr, requester, {{"data", form}});
}
ApiMessagePtr AddrModel::editUserAddr(const Json& form, ApiResponder* requester) {
  return send(A::editUserAddr, requester, {{"data", form}});
}
ApiMessagePtr AddrModel::getUserAddrDetail(const Json& addressId, ApiResponder* requester) {
  return send(A::getUserAddrDetail, requester, {{"aid", addressId}});
}
ApiMessagePtr AddrModel::delUserAddr(const Json& addressId, ApiResponder* requester) {
  return send(A::delUserAddr, requester, {{"aid", addressId}});
}

}  // namespace qzv
