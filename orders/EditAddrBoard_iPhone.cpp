/*
 * Edits one stored address on top of the shared address form. Each appearance fetches the address
 * by the id in the settings; its reply fills the form and then lets the provinces load. Edit and
 * delete replies both end in `changeReply`, with their own success text.
 */
#include "orders/EditAddrBoard_iPhone.h"

#include "orders/AddrController.h"
#include "orders/AddrModel.h"
#include "platform/api/ApiMessage.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/tips/ToastCenter.h"

namespace qzv {

EditAddrBoard_iPhone::EditAddrBoard_iPhone(Application& app) : AddressEditBoard(app, "EditAddrBoard_iPhone") {
  auto settledStored = [this] {
    storedSettled_ = true;
    provincesNowReady();
  };
  // Refusals reach the first handler too, hence its `accepted` check; other failures go to
  // `whenNotAccepted`. Both ways end in `settledStored`, without which `readyForProvinces` would
  // stay false. The form is filled first, so the stored address is there when the provinces are
  // asked for.
  onReply(
      AddrController::getUserAddrDetail,
      [this, settledStored](const ApiReply& reply) {
        if (reply.accepted()) showStored(addrModel().detailDict());
        settledStored();
      },
      {.handlesRefusals = true, .whenNotAccepted = settledStored});
  onReply(AddrController::editUserAddr, [this](const ApiReply& reply) { changeReply(reply, "编辑成功！"); });
  onReply(AddrController::delUserAddr, [this](const ApiReply& reply) { changeReply(reply, "删除成功！"); });
}

void EditAddrBoard_iPhone::createViews() {
  AddressEditBoard::createViews();
  showBarButton(BarSide::right, BarButton::picture("addrdeltitle_but"));
}

void EditAddrBoard_iPhone::willAppear() {
  AddressEditBoard::willAppear();
  app().shared<ToastCenter>().showLoading(*this, "正在加载");
  addrModel().getUserAddrDetail(storedId(), this);
}

// Gives null when the setting is absent.
Json EditAddrBoard_iPhone::storedId() const {
  auto id = app().shared<SettingsStore>().value("aid");
  return id ? *id : Json();
}

void EditAddrBoard_iPhone::rightTouched() {
  // Drops a tap while the last delete is still unsettled.
  if (deleting_ && !deleting_->settled()) return;
  deleting_ = addrModel().delUserAddr(storedId(), this);
}

void EditAddrBoard_iPhone::sendForm(Json form) {
  form["aid"] = storedId();
  addrModel().editUserAddr(form, this);
}

}  // namespace qzv
