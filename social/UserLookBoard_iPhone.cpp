#include "social/UserLookBoard_iPhone.h"

#include "common/BoardOpening.h"
#include "common/OpenMemberPage.h"
#include "common/PageLook.h"
#include "platform/api/ApiMessage.h"
#include "platform/api/ApiReply.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/cell/TemplateCell.h"
#include "platform/ui/list/ListView.h"
#include "platform/ui/signal/ViewSignal.h"
#include "platform/ui/tips/ToastCenter.h"
#include "platform/ui/view/View.h"
#include "social/FindController.h"
#include "social/FindModel.h"
#include "social/SocialList.h"

namespace qzv {

namespace {

constexpr Points rowHeight = 80;
constexpr const char* following = "1";
constexpr const char* fans = "2";

}  // namespace

UserLookBoard_iPhone::UserLookBoard_iPhone(Application& app) : Board(app) {
  declareClass("UserLookBoard_iPhone");
  setTabbar(Tabbar::hidden);
  handle("UserLookBoard_iPhone", "corcern", [this](ViewSignal&) { chooseTab(following); });
  handle("UserLookBoard_iPhone", "fans", [this](ViewSignal&) { chooseTab(fans); });
  handle("UserLookDetailCell_iPhone", "TAPPED", &UserLookBoard_iPhone::openMember);
  onReply(FindController::getConcern, &UserLookBoard_iPhone::concernsArrived,
          {.whenNotAccepted = [this] { endLoading(); }});
}

void UserLookBoard_iPhone::load() { findModel_ = &bindShared<FindModel>(); }

void UserLookBoard_iPhone::createViews() {
  PageLook::apply(*this, "关注");
  list_ = SocialList::make(*this, [this](ListView& list) {
    list.setTotal(corcernArray_.size());
    for (std::size_t i = 0; i < corcernArray_.size(); ++i)
      list.setItem(i, {"UserLookDetailCell_iPhone", corcernArray_[i], {list.lineBreadth(), rowHeight},
                       ListRule::shortestLine, {}});
  });
  if (list_) {
    list_->didReload([this](ListView& list) {
      if (hasNext_ == 0) list.showFooter(false);
    });
    list_->onLoadMore([this](ListView&) { loadMore(); });
  }
  query("#imgOne").show();
  query("#imgTwo").hide();
}

void UserLookBoard_iPhone::willAppear() {
  app().shared<ToastCenter>().showLoading(*this);
  corcernArray_ = Json::array();
  ask(1);
}

void UserLookBoard_iPhone::chooseTab(const char* state) {
  state_ = state;
  query("#imgOne").hidden(state_ != following);
  query("#imgTwo").hidden(state_ != fans);
  app().shared<ToastCenter>().showLoading(*this);
  corcernArray_ = Json::array();
  ask(1);
}

void UserLookBoard_iPhone::ask(int page) {
  pageNo_ = page;
  latest_ = findModel_->getConcern(Json{{"pageNo", page}, {"pageSize", pageSize}, {"state", state_}}, this);
}

void UserLookBoard_iPhone::loadMore() {
  if (hasNext_ <= 0) return SocialList::noMore(list_.get());
  ask(pageNo_ + 1);
}

void UserLookBoard_iPhone::endLoading() { SocialList::endLoading(list_.get()); }

void UserLookBoard_iPhone::openMember(ViewSignal& signal) {
  TemplateCell* row = signal.sourceCell();
  const Json* user = row ? member(row->data(), "concern_user") : nullptr;
  const Json* id = user ? member(*user, "user_id") : nullptr;
  if (id && stack()) stack()->push(openBoard(app(), OpenMemberPage{asText(*id)}), true);
}

void UserLookBoard_iPhone::concernsArrived(const ApiReply& reply) {
  // A reply to a request sent before the latest one is left alone.
  if (latest_.lock().get() != &reply.message()) return;
  endLoading();
  const Json page = reply.value("page");
  pageNo_ = static_cast<int>(intAt(page, "page_no").value_or(1));
  hasNext_ = intAt(page, "has_next").value_or(0);
  if (pageNo_ == 1) corcernArray_ = Json::array();
  for (const Json& concern : reply.list("userConcernArray")) corcernArray_.push_back(concern);
  if (!list_) return;
  list_->showFooter(hasNext_ > 0);
  list_->reloadData();
}

}  // namespace qzv
