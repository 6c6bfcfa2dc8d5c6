#include "market/WearsImageModel.h"

#include "accounts/ModelMessages.h"

namespace qzv {

WearsImageModel::WearsImageModel(Application& app) : ScreenModel(app) {
  keepReplies(*this, getProductImage(), [this](const Json& reply) {
    msgInfo_ = replyValue(reply, "msgInfo");
    productImgs_ = replyValue(reply, "productImgArray");
  });
  keepReplies(*this, addProductImage(), [this](const Json& reply) {
    msgInfo_ = replyValue(reply, "msgInfo");
    productImg_ = replyValue(reply, "productImg");
  });
  for (const std::string& change : {editProductImage(), exchangeProductImage(), delProductImage()})
    keepReplies(*this, change, [this](const Json& reply) { msgInfo_ = replyValue(reply, "msgInfo"); });
}

ApiMessagePtr WearsImageModel::getProductImage(const Json& pid) {
  return sendWithInputs(*this, getProductImage(), nullptr, {{"pid", pid}});
}

ApiMessagePtr WearsImageModel::addProductImage(const Json& imageItem) {
  return sendWithInputs(*this, addProductImage(), nullptr, {{"imageItem", imageItem}});
}

ApiMessagePtr WearsImageModel::editProductImage(const Json& imageItem) {
  return sendWithInputs(*this, editProductImage(), nullptr, {{"imageItem", imageItem}});
}

ApiMessagePtr WearsImageModel::exchangeProductImage(const Json& imageItem) {
  return sendWithInputs(*this, exchangeProductImage(), nullptr, {{"imageItem", imageItem}});
}

ApiMessagePtr WearsImageModel::delProductImage(const Json& imageItem) {
  return sendWithInputs(*this, delProductImage(), nullptr, {{"imageItem", imageItem}});
}

}  // namespace qzv
