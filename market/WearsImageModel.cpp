/*
 * Sends the product picture messages, wrapping each argument under the input name that the rows of
 * WearsImageController read. Only the list and add operations register a keeper here, so an edit,
 * swap or delete reply leaves both photo members as they were.
 */
#include "market/WearsImageModel.h"

#include "platform/api/ApiReply.h"

namespace qzv {

WearsImageModel::WearsImageModel(Application& app) : ScreenModel(app) {
  keep(getProductImageOperation, [this](const ApiReply& reply) { productImgs_ = reply.value("productImgArray"); });
  keep(addProductImageOperation, [this](const ApiReply& reply) { productImg_ = reply.value("productImg"); });
}

ApiMessagePtr WearsImageModel::getProductImage(const Json& pid, ApiResponder* requester) {
  return send(getProductImageOperation, requester, {{"pid", pid}});
}

ApiMessagePtr WearsImageModel::addProductImage(const Json& imageItem, ApiResponder* requester) {
  // The item stays nested under "imageItem"; the controller's collector looks it up by that exact
  // name, so both must change together.
  return send(addProductImageOperation, requester, {{"imageItem", imageItem}});
}

ApiMessagePtr WearsImageModel::editProductImage(const Json& imageItem, ApiResponder* requester) {
  return send(editProductImageOperation, requester, {{"imageItem", imageItem}});
}

ApiMessagePtr WearsImageModel::exchangeProductImage(const Json& imageItem, ApiResponder* requester) {
  return send(exchangeProductImageOperation, requester, {{"imageItem", imageItem}});
}

ApiMessagePtr WearsImageModel::delProductImage(const Json& imageItem, ApiResponder* requester) {
  return send(delProductImageOperation, requester, {{"imageItem", imageItem}});
}

}  // namespace qzv
