/*
 * Lists the groups of the user uid_ on top of GroupListBoard. Each appearance shows the loading
 * state and restarts pages_; ask() makes the request, and its reply goes through pages_, whose
 * answer decides whether the rows are reloaded.
 */
#include "social/OtherUserGroupBoard_iPhone.h"

#include "common/ListSetup.h"
#include "platform/api/ApiReply.h"
#include "social/FindController.h"
#include "social/FindModel.h"

namespace qzv {

OtherUserGroupBoard_iPhone::OtherUserGroupBoard_iPhone(Application& app, std::string uid)
    : GroupListBoard(app, "OtherUserGroupBoard_iPhone"), uid_(std::move(uid)) {
  onReply(
      FindController::getGroupByUid,
      [this](const ApiReply& reply) {
        if (pages_.arrived(reply, Json(), reply.list("userGroupArray"))) reloadRows();
      },
      {.refusalText = std::string(refusedText)});
}

void OtherUserGroupBoard_iPhone::createViews() {
  GroupListBoard::createViews();
  listPointer() = setUpList(*this, {.baseInsets = true, .reload = rowsHook()});
}

void OtherUserGroupBoard_iPhone::willAppear() {
  showLoading();
  pages_.restart();
}

// The argument is ignored, so the same request is made whatever number is passed.
ApiMessagePtr OtherUserGroupBoard_iPhone::ask(int) { return findModel().getGroupByUid(Json(uid_), this); }

}  // namespace qzv
