#include "social/UserPeopleBoard_iPhone.h"

#include "accounts/PeopleController.h"
#include "accounts/PeopleModel.h"
#include "platform/ui/tips/ToastCenter.h"

namespace qzv {

UserPeopleBoard_iPhone::UserPeopleBoard_iPhone(Application& app) : Board(app) {
  declareClass("UserPeopleBoard_iPhone");
  setTabbar(Tabbar::shown);
  // The list keeps its page whatever the reply says; only failures show.
  onReply(PeopleController::getFriend, [](const ApiReply&) {}, {.handlesRefusals = true});
  people_ = &bindShared<PeopleModel>();
}

void UserPeopleBoard_iPhone::createViews() {
  setTitle("人脉");
  showNavigationBar();
}

void UserPeopleBoard_iPhone::willAppear() {
  if (people_->loaded()) return;
  app().shared<ToastCenter>().showLoading(*this);
  people_->getFriend(Json{{"pageNo", 1}, {"pageSize", pageSize}}, this);
}


}  // namespace qzv
