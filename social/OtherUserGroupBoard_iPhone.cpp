#include "social/OtherUserGroupBoard_iPhone.h"

#include "platform/api/ApiReply.h"
#include "platform/ui/tips/ToastCenter.h"
#include "social/FindController.h"
#include "social/FindModel.h"
#include "social/SocialList.h"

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
  listPointer() = SocialList::make(*this, rowsHook());
  if (list()) list()->applyBaseInsets();
}

void OtherUserGroupBoard_iPhone::willAppear() {
  app().shared<ToastCenter>().showLoading(*this);
  pages_.restart();
}

ApiMessagePtr OtherUserGroupBoard_iPhone::ask(int) { return findModel().getGroupByUid(Json(uid_), this); }

}  // namespace qzv
