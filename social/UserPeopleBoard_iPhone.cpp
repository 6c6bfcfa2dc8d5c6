/*
 * Shows the signed-in member's friends or groups in one list, with type_ choosing the tab. Friends
 * come page by page through the pager friends_, groups in a single reply kept in groupArray_, and
 * reloadRows builds the rows from whichever belongs to the tab. Both sets are kept while the other
 * tab is shown, so a reply updates its own store first and touches the list only if its tab is
 * still the current one. Taps on rows push the member or group page.
 */
#include "social/UserPeopleBoard_iPhone.h"

#include "accounts/PeopleController.h"
#include "accounts/PeopleModel.h"
#include "common/BoardOpening.h"
#include "common/ListSetup.h"
#include "common/OpenGroupDetail.h"
#include "common/OpenMemberPage.h"
#include "platform/api/ApiReply.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/cell/TemplateCell.h"
#include "platform/ui/list/ListView.h"
#include "platform/ui/signal/ViewSignal.h"
#include "platform/ui/view/View.h"
#include "social/FindController.h"
#include "social/FindModel.h"
#include "social/SocialNotifications.h"
#include "social/UserGroupInfoDetailsCell_iPhone.h"
#include "social/UserPeopleAddBoard_iPhone.h"
#include "social/UserPeopleBottomCell_iPhone.h"
#include "social/UserPeopleSearchBoard_iPhone.h"
#include "social/UserPeopleSearchCell_iPhone.h"

namespace qzv {

namespace {

constexpr Points searchRowHeight = 40;
constexpr Points rowHeight = 80;

}  // namespace

UserPeopleBoard_iPhone::UserPeopleBoard_iPhone(Application& app)
    : Board(app), friends_([this](int page) {
        // Called when the pager asks for a page; peopleModel_ is set in load, so the pager must
        // not be started before that.
        return peopleModel_->getFriend(Json{{"pageNo", page}, {"pageSize", pageSize}}, this);
      }) {
  declareClass(declaredClass);
  setTabbar(Tabbar::shown);
  handle(declaredClass, "people", [this](ViewSignal&) { chooseFriends(); });
  handle(declaredClass, "group", [this](ViewSignal&) { chooseGroups(); });
  handle(UserPeopleSearchCell_iPhone::declaredClass, "DID_ACTIVED", [this](ViewSignal&) { presentSearch(); });
  handle(UserPeopleBottomCell_iPhone::declaredClass, "USERTAB", [this](ViewSignal& signal) {
    if (TemplateCell* row = signal.sourceCell()) openMember(row->data());
  });
  handle(UserGroupInfoDetailsCell_iPhone::declaredClass, "TAPPED", &UserPeopleBoard_iPhone::openGroup);
  // Refusals show nothing and leave the rows.
  const ReplyRules rules{.handlesRefusals = true, .whenNotAccepted = [this] { endLoading(); }};
  onReply(PeopleController::getFriend, &UserPeopleBoard_iPhone::friendsArrived, rules);
  onReply(FindController::getUserGroup, &UserPeopleBoard_iPhone::groupsArrived, rules);
}

void UserPeopleBoard_iPhone::load() {
  peopleModel_ = &bindShared<PeopleModel>();
  findModel_ = &bindShared<FindModel>();
  // Lets other parts of the app open a member page through this board by posting a user record; a
  // notification without "user" is ignored.
  observe(SocialNotifications::searchUser, [this](const Notification& notification) {
    if (const Json* user = member(notification.userInfo, "user")) openMember(*user);
  });
}

void UserPeopleBoard_iPhone::unload() {
  // Replies may still arrive after this, which is why the handlers below test list_ first.
  list_.reset();
}

void UserPeopleBoard_iPhone::createViews() {
  view()->setBackgroundColor(Color::rgb(243, 243, 242));
  setTitle("联系人");
  showNavigationBar();
  BarButton add = BarButton::text("添加", Color::rgb(200, 100, 240), {60, 20});
  add.font = Font{.size = 15};
  add.offsetX = -30;
  showBarButton(BarSide::right, add);
  list_ = setUpList(*this, {.reload = [this](ListView& list) { reloadRows(list); },
                            .loadMore = [this](ListView&) { loadMore(); }});
  showMarks();
}

void UserPeopleBoard_iPhone::willAppear() {
  // The rows shown stay until a reply replaces them: a refusal leaves them.
  if (type_ == groupTab && !findModel_->loaded()) {
    showLoading();
    askGroups();
  } else if (type_ == peopleTab && !peopleModel_->loaded()) {
    showLoading();
    friends_.restart();
  }
  // Runs with or without a new request, so the rows already held are drawn while a reply is
  // awaited.
  if (list_) list_->reloadData();
}

void UserPeopleBoard_iPhone::rightTouched() {
  if (stack()) stack()->push(Board::make<UserPeopleAddBoard_iPhone>(app()), true);
}

void UserPeopleBoard_iPhone::showMarks() {
  query("#imgOne").hidden(type_ != peopleTab);
  query("#imgTwo").hidden(type_ != groupTab);
}

void UserPeopleBoard_iPhone::reloadRows(ListView& list) {
  const Points width = list.lineBreadth();
  if (type_ == groupTab) {
    list.setRows(UserGroupInfoDetailsCell_iPhone::declaredClass, groupArray_, rowHeight);
    return;
  }
  // Row 0 is the search field and the friends follow, so friend i sits at row i + 1 and 20 friends
  // give 21 rows. The total is set to 1 first so that the friends are appended after that row.
  list.setTotal(1);
  list.setItem(0, {UserPeopleSearchCell_iPhone::declaredClass, Json(), {width, searchRowHeight}, ListRule::shortestLine, {}});
  // The width is captured by value, as it is a local of this method.
  list.appendRows(friends_.rows(), [width](const Json& member) {
    return ListItem{UserPeopleBottomCell_iPhone::declaredClass, member, {width, rowHeight}};
  });
}

void UserPeopleBoard_iPhone::askGroups() { findModel_->getUserGroup(this); }

void UserPeopleBoard_iPhone::chooseFriends() {
  type_ = peopleTab;
  showMarks();
  showLoading();
  // A tab choice asks again even when the model is loaded, unlike willAppear. There is no clear()
  // here, so the friends already held can be drawn by the reload below.
  friends_.restart();
  // The footer waits for the first page's total.
  if (list_) {
    hideFooter();
    list_->reloadData();
  }
}

void UserPeopleBoard_iPhone::chooseGroups() {
  type_ = groupTab;
  showMarks();
  showLoading();
  // Asked before the reload, which draws the groups of the last accepted reply until the new one
  // replaces them.
  askGroups();
  if (list_) {
    hideFooter();
    list_->reloadData();
  }
}

void UserPeopleBoard_iPhone::loadMore() {
  // The groups come in one reply.
  if (type_ == groupTab) return hideFooter();
  friends_.loadMore(list_.get());
}

void UserPeopleBoard_iPhone::hideFooter() {
  if (!list_) return;
  // The loader is ended before the footer disappears, so that it is not still running when the
  // footer is shown again.
  list_->endLoadingMore();
  list_->showFooter(false);
}

void UserPeopleBoard_iPhone::endLoading() {
  if (list_) list_->endLoading();
}

void UserPeopleBoard_iPhone::presentSearch() {
  // The row's field gives way to the search page's own.
  if (View* field = query("#list #searchField").view()) field->resignFirstResponder();
  present(Board::make<UserPeopleSearchBoard_iPhone>(app()), true);
}

void UserPeopleBoard_iPhone::openMember(const Json& user) {
  const Json* id = member(user, "user_id");
  // A record without a user_id opens nothing. Friend rows and the notification both come through
  // here, so the two share this check.
  if (id && stack()) stack()->push(openBoard(app(), OpenMemberPage{asText(*id)}), true);
}

void UserPeopleBoard_iPhone::openGroup(ViewSignal& signal) {
  TemplateCell* row = signal.sourceCell();
  // The whole group summary is passed on, not just an id, because the group page is opened with it
  // and needs its name as well.
  if (row && stack()) stack()->push(openBoard(app(), OpenGroupDetail{row->data()}), true);
}

void UserPeopleBoard_iPhone::friendsArrived(const ApiReply& reply) {
  // Tested before endLoading, so that a reply to an older request does not stop the loaders of the
  // one still under way.
  if (!friends_.answers(reply)) return;
  endLoading();
  // Refusals reach this handler because of handlesRefusals; they end the loaders but must not get
  // to the pager or the rows.
  if (!reply.accepted()) return;
  friends_.arrived(reply, reply.value("page"), reply.list("userArray"));
  // The page is already stored at this point. With the groups on screen, the footer and the list
  // are left alone, as they belong to the other tab.
  if (!list_ || type_ != peopleTab) return;
  if (friends_.hasNext())
    list_->showFooter(true);
  else
    hideFooter();
  list_->reloadData();
}

void UserPeopleBoard_iPhone::groupsArrived(const ApiReply& reply) {
  endLoading();
  if (!reply.accepted()) return;
  // Replaces the groups as a whole, since they are not paged, and does so even when the friends
  // tab is shown; the list is reloaded only for the groups tab.
  groupArray_ = reply.list("userGroupArray");
  if (list_ && type_ == groupTab) list_->reloadData();
}

}  // namespace qzv
