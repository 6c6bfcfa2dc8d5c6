/*
 * Sends the claim messages and keeps what their replies bring, so that boards read results from
 * here. Each method passes its arguments under the input names ActivistController's rows look up.
 * The handlers registered in the constructor store the reply parts, and list and single-claim
 * replies share one loaded flag.
 */
#include "orders/ActivistModel.h"

#include "orders/ActivistController.h"
#include "platform/api/ApiReply.h"

namespace qzv {

using A = ActivistController;

ActivistModel::ActivistModel(Application& app) : ScreenModel(app), signOut_(SignOutHooks::clearsLoaded(app, *this)) {
  // Asked for only so that the controller exists before the first message is sent.
  app.shared<ActivistController>();
  keep(A::getUserRights, [this](const ApiReply& reply) {
    userRightsArray_ = reply.list("userRightsArray");
    page_ = reply.value("page");
    setLoaded(true);
  });
  // Both lookups fill the same userRights_, so the later reply replaces the earlier one whichever
  // way the claim was asked for.
  for (OperationName name : {A::getUserRightsSignle, A::getUserRightsSignleByOrder})
    keep(name, [this](const ApiReply& reply) {
      userRights_ = reply.value("userRights");
      setLoaded(true);
    });
  // An add does not set the loaded flag: its reply brings no claim, and the composer clears the
  // flag to have the claim fetched again.
  keep(A::addUserRightsDetail, [this](const ApiReply& reply) { addResult_ = reply.result(); });
}

ApiMessagePtr ActivistModel::getUserRights(const Json& query, ApiResponder* requester) {
  return send(A::getUserRights, requester, {{"dict", query}});
}

ApiMessagePtr ActivistModel::getUserRightsSignle(const std::string& rightsNum, ApiResponder* requester) {
  return send(A::getUserRightsSignle, requester, {{"rights_num", rightsNum}});
}

ApiMessagePtr ActivistModel::getUserRightsSignleByOrder(const std::string& orderNum, ApiResponder* requester) {
  return send(A::getUserRightsSignleByOrder, requester, {{"order_num", orderNum}});
}

ApiMessagePtr ActivistModel::addUserRights(const Json& pictures, const std::string& detail,
                                           const std::string& orderNum, ApiResponder* requester) {
  return send(A::addUserRights, requester, {{"imageArray", pictures}, {"detail", detail}, {"order_num", orderNum}});
}

ApiMessagePtr ActivistModel::addUserRightsDetail(const Json& pictures, const std::string& detail,
                                                 const std::string& rightsNum, ApiResponder* requester) {
  return send(A::addUserRightsDetail, requester,
              {{"imageArray", pictures}, {"detail", detail}, {"rights_num", rightsNum}});
}

}  // namespace qzv
