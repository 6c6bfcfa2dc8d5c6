/*
 * Feeds a list of friends from a Pager whose request function reads nick_ when it builds the
 * query. Appearing and the return key therefore both set nick_ first and restart the pager
 * afterwards. The reply comes to friendsArrived, where the pager decides whether it is still
 * wanted before the list reloads from its rows. A tapped row leaves through pick, which closes the
 * page and hands the member on by notification.
 */
#include "social/UserPeopleSearchBoard_iPhone.h"

#include "accounts/PeopleController.h"
#include "accounts/PeopleModel.h"
#include "common/ListSetup.h"
#include "platform/api/ApiReply.h"
#include "platform/core/Utf16.h"
#include "platform/ui/cell/TemplateCell.h"
#include "platform/ui/list/ListView.h"
#include "platform/ui/signal/ViewSignal.h"
#include "platform/ui/view/View.h"
#include "social/SocialNotifications.h"
#include "social/UserPeopleBottomCell_iPhone.h"

namespace qzv {

namespace {

constexpr Points rowHeight = 80;

}  // namespace

UserPeopleSearchBoard_iPhone::UserPeopleSearchBoard_iPhone(Application& app)
    : Board(app), pager_([this](int) {
        // The page number the pager passes is ignored: page 1 is the only page asked for.
        Json query = {{"pageNo", "1"}, {"pageSize", pageSize}};
        if (nick_) query["nick"] = *nick_;
        return peopleModel_->getFriend(query, this);
      }) {
  declareClass(declaredClass);
  handle(declaredClass, "close", [this](ViewSignal&) { dismiss(true); });
  handle(declaredClass, "RETURN", [this](ViewSignal&) { search(); });
  handle(UserPeopleBottomCell_iPhone::declaredClass, "USERTAB", &UserPeopleSearchBoard_iPhone::pick);
  // Refusals show nothing and leave the rows.
  onReply(PeopleController::getFriend, &UserPeopleSearchBoard_iPhone::friendsArrived, {.handlesRefusals = true});
}

void UserPeopleSearchBoard_iPhone::load() { peopleModel_ = &bindShared<PeopleModel>(); }

void UserPeopleSearchBoard_iPhone::createViews() {
  view()->setBackgroundColor(Color::rgb(243, 243, 242));
  hideNavigationBar();
  list_ = setUpList(*this, {.reload = [this](ListView& list) {
                              list.setRows(UserPeopleBottomCell_iPhone::declaredClass, pager_.rows(), rowHeight);
                            }});
}

void UserPeopleSearchBoard_iPhone::willAppear() {
  // Must come before the restart, or the text of an earlier search would still narrow the new
  // query.
  nick_.reset();
  pager_.restart();
  if (View* field = query("#searchInput").view()) field->becomeFirstResponder();
}

void UserPeopleSearchBoard_iPhone::search() {
  nick_ = trimWhitespace(query("#searchInput").text());
  pager_.restart();
}

void UserPeopleSearchBoard_iPhone::pick(ViewSignal& signal) {
  TemplateCell* row = signal.sourceCell();
  if (!row) return;
  // The record is copied and the application held by reference, because the completion runs after
  // the dismissal, when the row and this board may be gone.
  Json user = row->data();
  Application& application = app();
  dismiss(true, [&application, user] {
    application.notifications().post(SocialNotifications::searchUser, {}, Json{{"user", user}});
  });
}

void UserPeopleSearchBoard_iPhone::friendsArrived(const ApiReply& reply) {
  // The order matters: a refused reply never reaches the pager, and with the views deleted the
  // rows are still taken and only the reload is skipped.
  if (reply.accepted() && pager_.arrived(reply, Json(), reply.list("userArray")) && list_) list_->reloadData();
}

}  // namespace qzv
