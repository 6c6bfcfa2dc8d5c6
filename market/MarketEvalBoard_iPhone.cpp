/*
 * Lists a product's reviews by tab, one page at a time. Choosing a tab or appearing empties the
 * pager and restarts it; the pager calls ask() for the page it wants, and the reply returns
 * through reviewsArrived() to the pager and the list. wearsModel_ is bound in load(), so the pager
 * must not be started before that.
 */
#include "market/MarketEvalBoard_iPhone.h"

#include "common/OpenMemberPage.h"
#include "common/PageLook.h"
#include "market/MarketEvalCell_iPhone.h"
#include "market/MarketOpening.h"
#include "common/ListSetup.h"
#include "market/WearsController.h"
#include "market/WearsModel.h"
#include "platform/api/ApiReply.h"
#include "platform/ui/list/ListView.h"

#include <array>

namespace qzv {

namespace {

constexpr Points reviewHeight = 70;

// Ties a tab's view signal to the kind sent to the server and to the elements for its mark and
// label.
struct Tab {
  const char* signal;
  const char* rid;
  const char* mark;
  const char* label;
};

// The order matters: the server's totals are matched to these entries by position.
constexpr std::array<Tab, 4> tabs = {{{"all", "0", "#imgOne", "#one"},
                                      {"sale", "1", "#imgTwo", "#two"},
                                      {"price", "2", "#imgThree", "#three"},
                                      {"new", "3", "#imgFour", "#four"}}};

}  // namespace

MarketEvalBoard_iPhone::MarketEvalBoard_iPhone(Application& app)
    : Board(app), pager_([this](int page) { return ask(page); }) {
  declareClass(declaredClass);
  setTabbar(Tabbar::hidden);
  // Captures the pointer by value; it points to a string literal, so it stays valid for as long as
  // the handler.
  for (const Tab& tab : tabs) handle(tab.signal, [this, rid = tab.rid](ViewSignal&) { chooseTab(rid); });
  handle(MarketEvalCell_iPhone::declaredClass, "DETAIL", &MarketEvalBoard_iPhone::openReviewer);
  onReply(WearsController::getEval, &MarketEvalBoard_iPhone::reviewsArrived, {.whenNotAccepted = [this] { endLoading(); }});
}

void MarketEvalBoard_iPhone::load() { wearsModel_ = &bindShared<WearsModel>(); }

void MarketEvalBoard_iPhone::createViews() {
  PageLook::apply(*this, "交易点评");
  list_ = setUpList(*this, {.reload = [this](ListView& list) { reloadRows(list); },
                            .refresh = [this](ListView&) { refresh(); },
                            .loadMore = [this](ListView&) { loadMore(); }});
}

// The chosen tab in rid_ survives, but its rows are dropped and asked for again.
void MarketEvalBoard_iPhone::willAppear() {
  pager_.clear();
  pager_.restart();
  // The mark follows the tab whose reviews are asked for, also after a return.
  showMark();
  showLoading();
}

// rid_ must change before the restart, because ask() reads it when the request is built.
void MarketEvalBoard_iPhone::chooseTab(const char* rid) {
  rid_ = rid;
  showMark();
  pager_.clear();
  pager_.restart();
  showLoading();
}

void MarketEvalBoard_iPhone::showMark() {
  for (const Tab& tab : tabs) query(tab.mark).hidden(rid_ != tab.rid);
}

void MarketEvalBoard_iPhone::reloadRows(ListView& list) {
  const Json& reviews = pager_.rows();
  list.setRows(MarketEvalCell_iPhone::declaredClass, reviews, reviewHeight);
}

void MarketEvalBoard_iPhone::refresh() { pager_.refresh(list_.get()); }

void MarketEvalBoard_iPhone::loadMore() { pager_.loadMore(list_.get()); }

ApiMessagePtr MarketEvalBoard_iPhone::ask(int page) {
  return wearsModel_->getEval(
      {{"pid", pid_}, {"rid", rid_}, {"total", 1}, {"page_no", page}, {"page_size", pageSize}}, this);
}

void MarketEvalBoard_iPhone::endLoading() {
  if (list_) list_->endLoading();
}

void MarketEvalBoard_iPhone::openReviewer(ViewSignal& signal) {
  TemplateCell* row = signal.sourceCell();
  const Json* id = row ? member(row->data(), "user_id") : nullptr;
  if (id) pushOpened(*this, OpenMemberPage{asText(*id)});
}

void MarketEvalBoard_iPhone::reviewsArrived(const ApiReply& reply) {
  // A reply to a request sent before the latest one is left alone.
  if (!pager_.answers(reply)) return;
  // Read only after the check above, so labels and rows come from the same reply. A name "A" with
  // number 12 shows as "A（12）".
  const Json& totals = wearsModel_->evalTotalArray();
  // With fewer than four totals only the labels present change.
  for (std::size_t i = 0; totals.is_array() && i < totals.size() && i < tabs.size(); ++i)
    query(tabs[i].label).text(textAt(totals[i], "total_name") + "（" + textAt(totals[i], "total_number") + "）");
  // The pager takes in the page before the list is told to show it, since reloadRows() draws from
  // the pager's rows.
  pager_.arrived(reply, reply.value("page"), reply.list("productEvalArray"));
  pager_.show(list_.get());
}

}  // namespace qzv
