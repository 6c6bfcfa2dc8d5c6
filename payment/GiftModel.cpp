/*
 * Registers one handler for each list operation, which copies the reply's page and rows into the
 * model.
 */
#include "payment/GiftModel.h"

#include "payment/GiftController.h"
#include "platform/api/ApiReply.h"

namespace qzv {

using G = GiftController;

GiftModel::GiftModel(Application& app) : ScreenModel(app) {
  app.shared<GiftController>();
  auto keepPage = [this](const OperationName& operation, const char* key, Json& list) {
    keep(operation, [this, key, &list](const ApiReply& reply) {
      // All three lists share page_, so it describes whichever list reply was kept last.
      page_ = reply.value("page");
      list = reply.value(key);
    });
  };
  keepPage(G::getGiftItem, "giftArray", giftArray_);
  keepPage(G::getGiftCata, "giftCataArray", giftCataArray_);
  keepPage(G::getGiftGiveItem, "giftGiveArray", giftGiveArray_);
}

}  // namespace qzv
