#include "accounts/PeopleModel.h"

#include "accounts/ModelMessages.h"
#include "accounts/PeopleController.h"

namespace qzv {

PeopleModel::PeopleModel(Application& app) : ScreenModel(app), signOut_(SignOutHooks::clearsLoaded(app, *this)) {
  app.shared<PeopleController>();
  keepReplies(*this, PeopleController::getFriend(), [this](const Json& reply) {
    msgInfo_ = replyValue(reply, "msgInfo");
    userArray_ = replyList(reply, "userArray");
    page_ = replyValue(reply, "page");
    setLoaded(true);
  });
}

ApiMessagePtr PeopleModel::getFriend(const Json& query, ApiResponder* requester) {
  return sendWithInputs(*this, PeopleController::getFriend(), requester, {{"dict", query}});
}

}  // namespace qzv
