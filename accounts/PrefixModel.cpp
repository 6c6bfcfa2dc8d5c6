/*
 * Sends the calling-code query and keeps the "mobilePrefixArray" of its reply for the picker to
 * read, whichever board asked.
 */
#include "accounts/PrefixModel.h"

#include "accounts/UserController.h"
#include "platform/api/ApiReply.h"

namespace qzv {

PrefixModel::PrefixModel(Application& app) : ScreenModel(app) {
  app.shared<UserController>();
  keep(UserController::getPrefix, [this](const ApiReply& reply) {
    feedArray_ = reply.list("mobilePrefixArray");
  });
}

ApiMessagePtr PrefixModel::reload(ApiResponder* requester) {
  return send(UserController::getPrefix, requester);
}

}  // namespace qzv
