/*
 * Fetches one page of friends at a time; a new page replaces the one before, so a board showing
 * several pages must gather them itself.
 */
#include "accounts/PeopleModel.h"

#include "accounts/PeopleController.h"
#include "platform/api/ApiReply.h"

namespace qzv {

PeopleModel::PeopleModel(Application& app) : ScreenModel(app), signOut_(SignOutHooks::clearsLoaded(app, *this)) {
  app.shared<PeopleController>();
  keep(PeopleController::getFriend, [this](const ApiReply& reply) {
    userArray_ = reply.list("userArray");
    page_ = reply.value("page");
    setLoaded(true);
  });
}

ApiMessagePtr PeopleModel::getFriend(const Json& query, ApiResponder* requester) {
  // The query is wrapped as "dict" because the controller's row reads its page and nickname values
  // from there.
  return send(PeopleController::getFriend, requester, {{"dict", query}});
}

}  // namespace qzv
