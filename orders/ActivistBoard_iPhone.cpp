/*
 * Shows the member's claims in an open and a closed tab, loaded page by page. The pager asks for
 * pages through the callback given in the constructor, listed() feeds the replies back to it, and
 * buildRows() draws the rows it has gathered. The loaded flag of the shared ActivistModel decides
 * whether an appearance loads again, so code that leaves the board clears it when the list should
 * be fetched anew. Row signals open other boards or start the customer service lookup.
 */
#include "orders/ActivistBoard_iPhone.h"

#include "accounts/LoginModel.h"
#include "accounts/UserController.h"
#include "common/BoardOpening.h"
#include "common/OpenMemberPage.h"
#include "common/PageLook.h"
#include "orders/ActivistCell_iPhone.h"
#include "orders/ActivistController.h"
#include "orders/ActivistDetailBoard_iPhone.h"
#include "orders/ActivistModel.h"
#include "orders/ClaimPush.h"
#include "orders/CustomerServiceChat.h"
#include "orders/OrderDetailBoard_iPhone.h"
#include "common/ListSetup.h"
#include "orders/RightsClaimRecord.h"
#include "platform/api/ApiReply.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/list/ListView.h"
#include "platform/ui/signal/ViewSignal.h"

namespace qzv {

// The pager's callback reads activist_ and activistState_ when a page is requested, not now.
// activist_ is null until load(), so the pager must not be started before that. The first request
// carries state "1" and page size 20.
ActivistBoard_iPhone::ActivistBoard_iPhone(Application& app)
    : Board(app), pager_([this](int page) {
        return activist_->getUserRights(Json{{"state", activistState_}, {"page_no", page}, {"page_size", pageSize}},
                                        this);
      }) {
  declareClass(declaredClass);
  setTabbar(Tabbar::hidden);
  // Goes through app because activist_ isn't bound yet. A flag still set from earlier use would
  // make didAppear() skip the first load.
  app.shared<ActivistModel>().setLoaded(false);
  handle(declaredClass, "on", [this](ViewSignal&) { selectTab(statusText(RightsClaimStatus::open)); });
  handle(declaredClass, "off", [this](ViewSignal&) { selectTab(statusText(RightsClaimStatus::closed)); });
  handle(std::string(ActivistCell_iPhone::DETAIL), [this](ViewSignal& signal) {
    if (const Json* claim = signal.objectJson()) {
      // Cleared before the detail opens, so that coming back reloads the list, where the claim may
      // have changed.
      activist_->setLoaded(false);
      pushOn(*this, Board::make<ActivistDetailBoard_iPhone>(this->app(), RightsClaimRecord(*claim).rightsNum(), ""));
    }
  });
  handle(std::string(ActivistCell_iPhone::USERDETAIL), [this](ViewSignal& signal) {
    if (const Json* claim = signal.objectJson())
      pushOn(*this, openBoard(this->app(), OpenMemberPage{RightsClaimRecord(*claim).claimant().userId()}));
  });
  handle(std::string(ActivistCell_iPhone::ORDERDETAIL), [this](ViewSignal& signal) {
    if (const Json* claim = signal.objectJson())
      pushOn(*this, Board::make<OrderDetailBoard_iPhone>(this->app(), RightsClaimRecord(*claim).orderNum(), OrderRole::buyer));
  });
  // The tap only starts the lookup; the chat opens in customerFound() once the reply is accepted.
  handle(std::string(ActivistCell_iPhone::CUSTOMER),
         [this](ViewSignal&) { login_->getUserInfoByHx(CustomerServiceChat::imName(this->app()), this); });
  // A page that fails never reaches listed(), so the list's loading state has to be ended here.
  onReply(ActivistController::getUserRights, &ActivistBoard_iPhone::listed, {.whenNotAccepted = [this] {
            if (ListView* rows = list()) rows->endLoading();
          }});
  onReply(UserController::getUserInfoByHx, &ActivistBoard_iPhone::customerFound);
}

void ActivistBoard_iPhone::load() {
  activist_ = &bindShared<ActivistModel>();
  login_ = &bindShared<LoginModel>();
}

ListView* ActivistBoard_iPhone::list() { return query("#list").as<ListView>(); }

void ActivistBoard_iPhone::createViews() {
  PageLook::apply(*this, "我的维权");
  query("#imgOne").show();
  query("#imgTwo").hide();
  // The list gets a pointer to pager_, which is a member and so must stay in place while the list
  // uses it.
  if (ListView* rows = list())
    setUpList(*rows, {.reload = [this](ListView& list) { buildRows(list); }, .pager = &pager_});
}

void ActivistBoard_iPhone::didAppear() {
  // A set flag means the rows are still current, so returning from a board that left it alone
  // keeps them.
  if (activist_->loaded()) return;
  showLoading();
  pager_.restart();
}

void ActivistBoard_iPhone::leftTouched() {
  activist_->setLoaded(false);
  Board::leftTouched();
}

// For the closed state, open is false: imgOne is hidden and imgTwo shown.
void ActivistBoard_iPhone::selectTab(const std::string& state) {
  const bool open = state == statusText(RightsClaimStatus::open);
  query("#imgOne").hidden(!open);
  query("#imgTwo").hidden(open);
  showLoading();
  // Must be set before restart(), whose request reads it; in the other order the previous tab's
  // claims would be asked for.
  activistState_ = state;
  pager_.restart();
}

void ActivistBoard_iPhone::listed(const ApiReply& reply) {
  // The pager decides whether the reply counts; one it turns down leaves the list untouched.
  if (pager_.arrived(reply, reply.value("page"), reply.list("userRightsArray"))) pager_.show(list());
}

void ActivistBoard_iPhone::buildRows(ListView& list) {
  const Json& claims = pager_.rows();
  list.setRows(ActivistCell_iPhone::declaredClass, claims, rowHeight);
  // With no further page there is nothing to load, so the footer is hidden.
  if (!pager_.hasNext()) list.showFooter(false);
}

// The reply itself is not read: the member to chat with is taken from the shared LoginModel.
void ActivistBoard_iPhone::customerFound(const ApiReply&) { CustomerServiceChat::open(*this, login_->user()); }

}  // namespace qzv
