#include "market/WearsImageModel.h"

#include "platform/api/ApiReply.h"

namespace qzv {

WearsImageModel::WearsImageModel(Application& app) : ScreenModel(app) {
  keep(getProductImageOperation, [this](const ApiReply& reply) { productImgs_ = reply.value("productImgArray"); });
  keep(addProductImageOperation, [this](const ApiReply& reply) { productImg_ = reply.value("productImg"); });
}

ApiMessagePtr WearsImageModel::getProductImage(const Json& pid) {
  return send(getProductImageOperation, nullptr, {{"pid", pid}});
}

ApiMessagePtr WearsImageModel::addProductImage(const Json& imageItem) {
  return send(addProductImageOperation, nullptr, {{"imageItem", imageItem}});
}

ApiMessagePtr WearsImageModel::editProductImage(const Json& imageItem) {
  return send(editProductImageOperation, nullptr, {{"imageItem", imageItem}});
}

ApiMessagePtr WearsImageModel::exchangeProductImage(const Json& imageItem) {
  return send(exchangeProductImageOperation, nullptr, {{"imageItem", imageItem}});
}

ApiMessagePtr WearsImageModel::delProductImage(const Json& imageItem) {
  return send(delProductImageOperation, nullptr, {{"imageItem", imageItem}});
}

}  // namespace qzv
