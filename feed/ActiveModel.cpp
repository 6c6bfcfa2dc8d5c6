/*
 * Sends the feed requests with their inputs under the names that the sources in ActiveController
 * read, such as "pageNo" for "page_no". The constructor registers one handler per read operation,
 * which copies the reply's parts into the fields; addActive has none, so a new post changes no
 * kept part.
 */
#include "feed/ActiveModel.h"

#include "feed/ActiveController.h"
#include "platform/api/ApiReply.h"

namespace qzv {

using A = ActiveController;

ActiveModel::ActiveModel(Application& app) : ScreenModel(app), signOut_(SignOutHooks::clearsLoaded(app, *this)) {
  // The returned controller is not needed here; the call makes sure it exists before this model
  // sends.
  app.shared<ActiveController>();
  keep(A::searchActive, [this](const ApiReply& reply) {
    page_ = reply.value("page");
    userDynamicArray_ = reply.value("userDynamicArray");
    setLoaded(true);
  });
  // Shares page_ with the search: a replies read overwrites the search's page, so page() belongs
  // to whichever succeeded last.
  keep(A::getActiveReplay, [this](const ApiReply& reply) {
    page_ = reply.value("page");
    userDynamicReplayArray_ = reply.value("dynamicReplyArray");
    setLoaded(true);
  });
  // Leaves page_ and the loaded flag alone, so opening one post does not mark a list as loaded.
  keep(A::getActiveDetail, [this](const ApiReply& reply) { userDynamic_ = reply.value("userDynamic"); });
}

ApiMessagePtr ActiveModel::addActiceInfo(const Json& images, const std::string& contents, ApiResponder* requester) {
  return send(A::addActive, requester, {{"images", images}, {"contents", contents}});
}

ApiMessagePtr ActiveModel::searchActiveInfo(const Json& pid, const Json& uid, int pageNo, int pageSize,
                                            ApiResponder* requester) {
  return send(A::searchActive, requester, {{"pid", pid}, {"uid", uid}, {"pageNo", pageNo}, {"pageSize", pageSize}});
}

ApiMessagePtr ActiveModel::getActiveReplay(const Json& did, const Json& uid, int cid, int pageNo, int pageSize,
                                           ApiResponder* requester) {
  return send(A::getActiveReplay, requester,
              {{"did", did}, {"uid", uid}, {"cid", cid}, {"pageNo", pageNo}, {"pageSize", pageSize}});
}

ApiMessagePtr ActiveModel::getActiveDetail(const Json& did, ApiResponder* requester) {
  return send(A::getActiveDetail, requester, {{"did", did}});
}

}  // namespace qzv
