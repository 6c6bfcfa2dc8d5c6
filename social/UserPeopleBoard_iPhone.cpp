#include "social/UserPeopleBoard_iPhone.h"

#include "accounts/PeopleController.h"
#include "accounts/PeopleModel.h"
#include "platform/api/ApiMessage.h"
#include "platform/ui/tips/ToastCenter.h"

namespace qzv {

UserPeopleBoard_iPhone::UserPeopleBoard_iPhone(Application& app) : Board(app) {
  declareClass("UserPeopleBoard_iPhone");
  setTabbar(Tabbar::shown);
  handle("CREATE_VIEWS", [this](ViewSignal&) {
    setTitle("人脉");
    showNavigationBar();
  });
  handle("WILL_APPEAR", [this](ViewSignal&) {
    if (people_->loaded()) return;
    this->app().shared<ToastCenter>().showLoading(*this);
    people_->getFriend(Json{{"pageNo", 1}, {"pageSize", pageSize}}, this);
  });
  onMessage(PeopleController::getFriend(), &UserPeopleBoard_iPhone::friendsReply);
  people_ = &ScreenModel::modelWithObserver<PeopleModel>(app, *this);
}

void UserPeopleBoard_iPhone::unload() {
  if (people_) people_->removeObserver(*this);
  people_ = nullptr;
}


void UserPeopleBoard_iPhone::friendsReply(ApiMessage& message) {
  if (!message.sentBy(this) || !message.settled()) return;
  ToastCenter& tips = app().shared<ToastCenter>();
  tips.dismiss(*this);
  if (!message.succeeded()) tips.showMessage(*this, "网络错误！");
}

}  // namespace qzv
