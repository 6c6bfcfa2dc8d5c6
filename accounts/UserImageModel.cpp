#include "accounts/UserImageModel.h"

#include "accounts/ModelMessages.h"
#include "accounts/UserController.h"

namespace qzv {

UserImageModel::UserImageModel(Application& app) : ScreenModel(app) {
  app.shared<UserController>();
  keepReplies(*this, UserController::getUserImage(), [this](const Json& reply) {
    msgInfo_ = replyValue(reply, "msgInfo");
    userImage_ = replyValue(reply, "userImg");
  });
  keepReplies(*this, UserController::addImage(),
              [this](const Json& reply) { msgInfo_ = replyValue(reply, "msgInfo"); });
  for (auto name : {UserController::getImages(), UserController::deleteImage(), UserController::changeImage(),
                    UserController::getOtherImages()})
    keepReplies(*this, name, [this](const Json& reply) {
      msgInfo_ = replyValue(reply, "msgInfo");
      imageArray_ = replyList(reply, "userImgArray");
    });
  keepReplies(*this, UserController::editUserImage(), [this](const Json& reply) {
    msgInfo_ = replyValue(reply, "msgInfo");
    result_ = textAt(reply, "result");
  });
}

ApiMessagePtr UserImageModel::getUserImage(ApiResponder* requester) {
  return sendWithInputs(*this, UserController::getUserImage(), requester);
}

ApiMessagePtr UserImageModel::addImage(const std::string& base64Jpeg, ApiResponder* requester) {
  return sendWithInputs(*this, UserController::addImage(), requester, {{"img", base64Jpeg}});
}

ApiMessagePtr UserImageModel::getImages(ApiResponder* requester) {
  return sendWithInputs(*this, UserController::getImages(), requester);
}

ApiMessagePtr UserImageModel::deleteImage(const Json& imageId, ApiResponder* requester) {
  return sendWithInputs(*this, UserController::deleteImage(), requester, {{"imageId", imageId}});
}

ApiMessagePtr UserImageModel::changeImage(const Json& oimgId, const Json& nimgId, ApiResponder* requester) {
  return sendWithInputs(*this, UserController::changeImage(), requester, {{"oimgId", oimgId}, {"nimgId", nimgId}});
}

ApiMessagePtr UserImageModel::getOtherImages(const Json& memberId, ApiResponder* requester) {
  return sendWithInputs(*this, UserController::getOtherImages(), requester, {{"uid", memberId}});
}

ApiMessagePtr UserImageModel::editUserImage(const Json& replacement, ApiResponder* requester) {
  return sendWithInputs(*this, UserController::editUserImage(), requester, {{"dict", replacement}});
}

}  // namespace qzv
