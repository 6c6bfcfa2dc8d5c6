/*
 * The two halves of the occupation are kept at different times: an industry goes to SettingsStore
 * as soon as it is tapped, the position only when the left button is touched. The rows hold no
 * selection of their own; each compares its id with the setting when its data changes, so a new
 * choice must be followed by a reload. The industries come from the model, and their reply reloads
 * the list too.
 */
#include "profiles/UserEditWorkBoard_iPhone.h"

#include "accounts/CurrentUserStore.h"
#include "accounts/ProfileEditDraft.h"
#include "accounts/ResetModel.h"
#include "accounts/UserController.h"
#include "common/ListSetup.h"
#include "common/PageLook.h"
#include "platform/core/Utf16.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/cell/TemplateCell.h"
#include "platform/ui/list/ListView.h"
#include "profiles/UserEditWorkCell_iPhone.h"

namespace qzv {

UserEditWorkBoard_iPhone::UserEditWorkBoard_iPhone(Application& app) : Board(app) {
  declareClass(declaredClass);
  setTabbar(Tabbar::hidden);
  handle(UserEditWorkCell_iPhone::declaredClass, std::string(UserEditWorkCell_iPhone::RESETWORK),
         &UserEditWorkBoard_iPhone::industryChosen);
  onReply(UserController::getUserWork, [this](const ApiReply&) {
    // The reply may come while there is no list, so the pointer is tested; the rows are read from
    // the model at the next reload in either case.
    if (list_) list_->reloadData();
  }, {.refusalText = "添加失败！"});
}

UserEditWorkBoard_iPhone::~UserEditWorkBoard_iPhone() = default;

void UserEditWorkBoard_iPhone::load() {
  model_ = &bindOwn<ResetModel>();
  model_->getUserWork(this);
}

void UserEditWorkBoard_iPhone::createViews() {
  PageLook::apply(*this, "职业");
  list_ = setUpList(*this, {.inset = EdgeInsets{.bottom = 60}, .reload = [this](ListView& list) {
                              // The rows are taken from the model at each reload, so load() must
                              // have set model_ before the list first reloads.
                              list.setRows(UserEditWorkCell_iPhone::declaredClass, model_->userIndustry(), 0);
                            }});
}

void UserEditWorkBoard_iPhone::deleteViews() { list_.reset(); }

void UserEditWorkBoard_iPhone::willAppear() {
  showLoading();
  const Json record = app().shared<CurrentUserStore>().read().value_or(Json::object());
  query("#userPos").text(textAt(record, "user_pos"));
  const Json* industry = member(record, "user_industry");
  // This must precede the reload, or the rows would mark the earlier choice. With industry 3
  // stored and 5 tapped, a later appearance marks 3 again. A record without an industry object
  // leaves the setting alone.
  if (industry && industry->is_object()) UserEditWorkCell_iPhone::choose(app().shared<SettingsStore>(), *industry);
  if (list_) list_->reloadData();
}

void UserEditWorkBoard_iPhone::didAppear() { dismissLoading(); }

void UserEditWorkBoard_iPhone::industryChosen(ViewSignal& signal) {
  if (auto* cell = dynamic_cast<TemplateCell*>(signal.source()))
    UserEditWorkCell_iPhone::choose(app().shared<SettingsStore>(), cell->data());
  // The cell stores its choice before it raises the signal, so this reload moves the mark: the row
  // chosen before loses it and the tapped one gains it.
  if (list_) list_->reloadData();
}

void UserEditWorkBoard_iPhone::leftTouched() {
  app().shared<SettingsStore>().set(ProfileEditDraft::positionKey, Json(trimWhitespace(query("#userPos").text())));
  Board::leftTouched();
}

}  // namespace qzv
