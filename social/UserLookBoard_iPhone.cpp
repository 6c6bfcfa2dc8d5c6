/*
 * Shows two follow lists in one list view, with state_ saying which of them is meant. A tab choice
 * or an appearance empties the pager and asks for page 1; the pager's request callback reads
 * state_, and concernsArrived gives the reply back to the pager, which then updates the list.
 * Replies can come after the views are gone, so list_ is tested for null or passed on as a plain
 * pointer.
 */
#include "social/UserLookBoard_iPhone.h"

#include "common/BoardOpening.h"
#include "common/ListSetup.h"
#include "common/OpenMemberPage.h"
#include "common/PageLook.h"
#include "platform/api/ApiMessage.h"
#include "platform/api/ApiReply.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/cell/TemplateCell.h"
#include "platform/ui/list/ListView.h"
#include "platform/ui/signal/ViewSignal.h"
#include "platform/ui/view/View.h"
#include "social/FindController.h"
#include "social/FindModel.h"
#include "social/UserLookDetailCell_iPhone.h"

namespace qzv {

namespace {

constexpr Points rowHeight = 80;
// These values are both sent to the server as "state" and compared with state_ to place the tab
// marks.
constexpr const char* following = "1";
constexpr const char* fans = "2";

}  // namespace

UserLookBoard_iPhone::UserLookBoard_iPhone(Application& app)
    : Board(app), pager_([this](int page) {
        // Runs when the pager asks for a page, not here: findModel_ is null until load, so nothing
        // may start the pager earlier. Loading more on the first tab sends pageNo 2, pageSize 20
        // and state "1".
        return findModel_->getConcern(Json{{"pageNo", page}, {"pageSize", pageSize}, {"state", state_}}, this);
      }) {
  declareClass(declaredClass);
  setTabbar(Tabbar::hidden);
  handle(declaredClass, "corcern", [this](ViewSignal&) { chooseTab(following); });
  handle(declaredClass, "fans", [this](ViewSignal&) { chooseTab(fans); });
  handle(UserLookDetailCell_iPhone::declaredClass, "TAPPED", &UserLookBoard_iPhone::openMember);
  onReply(FindController::getConcern, &UserLookBoard_iPhone::concernsArrived,
          {.whenNotAccepted = [this] { endLoading(); }});
}

void UserLookBoard_iPhone::load() { findModel_ = &bindShared<FindModel>(); }

void UserLookBoard_iPhone::createViews() {
  PageLook::apply(*this, "关注");
  list_ = setUpList(*this, {.reload = [this](ListView& list) {
                              list.setRows(UserLookDetailCell_iPhone::declaredClass, pager_.rows(), rowHeight);
                            }});
  if (list_) {
    // Hides the footer after any reload that leaves no further page, for instance the one that
    // empties the list on a tab change.
    list_->didReload([this](ListView& list) {
      if (!pager_.hasNext()) list.showFooter(false);
    });
    list_->onLoadMore([this](ListView& list) { pager_.loadMore(&list); });
  }
  query("#imgOne").show();
  query("#imgTwo").hide();
}

void UserLookBoard_iPhone::willAppear() {
  restart();
}

void UserLookBoard_iPhone::chooseTab(const char* state) {
  // Must be set before restart, since the request takes its state from this field.
  state_ = state;
  query("#imgOne").hidden(state_ != following);
  query("#imgTwo").hidden(state_ != fans);
  restart();
}

void UserLookBoard_iPhone::restart() {
  showLoading();
  // The rows go at once instead of waiting for the reply, so members of one tab are not seen under
  // the mark of the other.
  pager_.clear();
  pager_.restart();
}

void UserLookBoard_iPhone::endLoading() {
  if (list_) list_->endLoading();
}

void UserLookBoard_iPhone::openMember(ViewSignal& signal) {
  TemplateCell* row = signal.sourceCell();
  const Json* user = row ? member(row->data(), "concern_user") : nullptr;
  const Json* id = user ? member(*user, "user_id") : nullptr;
  // A row without a concern_user or a user_id is not opened, as there would be no member to ask
  // for.
  if (id && stack()) stack()->push(openBoard(app(), OpenMemberPage{asText(*id)}), true);
}

void UserLookBoard_iPhone::concernsArrived(const ApiReply& reply) {
  // A reply to a request sent before the latest one is left alone.
  if (pager_.arrived(reply, reply.value("page"), reply.list("userConcernArray"))) pager_.show(list_.get());
}

}  // namespace qzv
