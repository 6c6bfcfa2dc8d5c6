#include "payment/GiftModel.h"

#include "payment/GiftController.h"
#include "platform/api/ApiReply.h"

namespace qzv {

using G = GiftController;

GiftModel::GiftModel(Application& app) : ScreenModel(app) {
  app.shared<GiftController>();
  auto keepPage = [this](const OperationName& operation, const char* key, Json& list) {
    keep(operation, [this, key, &list](const ApiReply& reply) {
      page_ = reply.value("page");
      list = reply.value(key);
    });
  };
  keepPage(G::getGiftItem, "giftArray", giftArray_);
  keepPage(G::getGiftCata, "giftCataArray", giftCataArray_);
  keepPage(G::getGiftGiveItem, "giftGiveArray", giftGiveArray_);
}

ApiMessagePtr GiftModel::getGiftItem(const Json& dict, ApiResponder* requester) {
  return send(G::getGiftItem, requester, {{"dict", dict}});
}
ApiMessagePtr GiftModel::getGiftCata(ApiResponder* requester) { return send(G::getGiftCata, requester); }
ApiMessagePtr GiftModel::addGift(const Json& dict, ApiResponder* requester) {
  return send(G::addGift, requester, {{"dict", dict}});
}
ApiMessagePtr GiftModel::getGiftGiveItem(const Json& dict, ApiResponder* requester) {
  return send(G::getGiftGiveItem, requester, {{"dict", dict}});
}

}  // namespace qzv
