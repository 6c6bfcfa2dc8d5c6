/*
 * Turns each photo-wall call into one named UserController message and keeps the parts of the
 * replies that a screen shows. The constructor binds reply handlers to operation names once; the
 * request methods afterwards only build the parameters and send. Results therefore reach the
 * getters through those handlers, some time after the returned message was handed out.
 */
#include "accounts/UserImageModel.h"

#include "accounts/UserController.h"
#include "platform/api/ApiReply.h"

namespace qzv {

UserImageModel::UserImageModel(Application& app) : ScreenModel(app) {
  app.shared<UserController>();
  keep(UserController::getUserImage, [this](const ApiReply& reply) { userImage_ = reply.value("userImg"); });
  // These replies carry the wall under the same key, so the last one to arrive replaces
  // imageArray_, whether it is the own wall or another member's. No handler is bound to addImage
  // here, so its reply alters none of the three fields.
  for (OperationName name : {UserController::getImages, UserController::deleteImage, UserController::changeImage,
                             UserController::getOtherImages})
    keep(name, [this](const ApiReply& reply) { imageArray_ = reply.list("userImgArray"); });
  keep(UserController::editUserImage, [this](const ApiReply& reply) { resultText_ = reply.text("result"); });
}

ApiMessagePtr UserImageModel::getUserImage(ApiResponder* requester) {
  return send(UserController::getUserImage, requester);
}

ApiMessagePtr UserImageModel::addImage(const std::string& base64Jpeg, ApiResponder* requester) {
  return send(UserController::addImage, requester, {{"img", base64Jpeg}});
}

ApiMessagePtr UserImageModel::getImages(ApiResponder* requester) {
  return send(UserController::getImages, requester);
}

// The id stays Json, so it goes into the parameters in the form the caller holds it.
ApiMessagePtr UserImageModel::deleteImage(const Json& imageId, ApiResponder* requester) {
  return send(UserController::deleteImage, requester, {{"imageId", imageId}});
}

ApiMessagePtr UserImageModel::changeImage(const Json& oimgId, const Json& nimgId, ApiResponder* requester) {
  return send(UserController::changeImage, requester, {{"oimgId", oimgId}, {"nimgId", nimgId}});
}

ApiMessagePtr UserImageModel::getOtherImages(const Json& memberId, ApiResponder* requester) {
  return send(UserController::getOtherImages, requester, {{"uid", memberId}});
}

ApiMessagePtr UserImageModel::editUserImage(const Json& replacement, ApiResponder* requester) {
  return send(UserController::editUserImage, requester, {{"dict", replacement}});
}

}  // namespace qzv
