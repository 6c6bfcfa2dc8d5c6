/*
 * Lists the emotional statuses and keeps the marked one in step with the pending-edit settings.
 * load binds the model and sends the request, createViews sets up a list that reads the model on
 * each reload, and willAppear copies the stored status into the settings. The reply, a cell's FEEL
 * signal and each appearance all end in the same reload, so the rows are redrawn from current
 * data.
 */
#include "profiles/UserEditFeelingBoard_iPhone.h"

#include "accounts/CurrentUserStore.h"
#include "accounts/ProfileEditDraft.h"
#include "accounts/ResetModel.h"
#include "accounts/UserController.h"
#include "common/ListSetup.h"
#include "common/PageLook.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/list/ListView.h"
#include "profiles/UserEditFeelingCell_iPhone.h"

namespace qzv {

UserEditFeelingBoard_iPhone::UserEditFeelingBoard_iPhone(Application& app) : Board(app) {
  declareClass(declaredClass);
  setTabbar(Tabbar::hidden);
  handle(UserEditFeelingCell_iPhone::declaredClass, std::string(UserEditFeelingCell_iPhone::FEEL), [this](ViewSignal&) {
    if (feeling_) feeling_->reloadData();
  });
  onReply(UserController::getUserEmotion, [this](const ApiReply&) {
    if (feeling_) feeling_->reloadData();
  }, {.refusalText = "添加失败！"});
}

UserEditFeelingBoard_iPhone::~UserEditFeelingBoard_iPhone() = default;

void UserEditFeelingBoard_iPhone::load() {
  model_ = &bindOwn<ResetModel>();
  // Sent before the list exists. A reply that comes early is not lost, as the rows are read from
  // the model at reload.
  model_->getUserEmotion(this);
}

void UserEditFeelingBoard_iPhone::createViews() {
  PageLook::apply(*this, "情感状态");
  feeling_ = setUpList(*this, {.selector = "#feeling",
                               .lines = 3,
                               .inset = EdgeInsets{.top = 100},
                               .reload = [this](ListView& list) {
                                 list.setRows(UserEditFeelingCell_iPhone::declaredClass, model_->userEmotion(), 50);
                               }});
  if (feeling_) feeling_->scrollToTop();
}

void UserEditFeelingBoard_iPhone::deleteViews() { feeling_.reset(); }

void UserEditFeelingBoard_iPhone::willAppear() {
  const Json record = app().shared<CurrentUserStore>().read().value_or(Json::object());
  const Json* emotion = member(record, "user_emotion");
  // Without a stored status object, the pending settings stay as they are.
  if (emotion && emotion->is_object()) {
    auto& settings = app().shared<SettingsStore>();
    // The two fields are handled separately, and an absent one is passed as nullopt, not as a JSON
    // null.
    settings.set(ProfileEditDraft::emotionIdKey, emotion->contains("em_id") ? std::optional<Json>((*emotion)["em_id"]) : std::nullopt);
    settings.set(ProfileEditDraft::emotionNameKey, emotion->contains("em_name") ? std::optional<Json>((*emotion)["em_name"]) : std::nullopt);
  }
  // Must follow the writes above, so that the redrawn rows see the new settings.
  if (feeling_) feeling_->reloadData();
}

}  // namespace qzv
