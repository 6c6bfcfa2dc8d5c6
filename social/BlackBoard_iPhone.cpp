/*
 * Shows the blocked members page by page and takes a row away once the server confirms the
 * removal. The pager fetches pages through LoginModel, and its rows are the one array that the
 * list's reload and the removal both work on. A tap copies the record into delUser_ and opens a
 * sheet, whose choice comes back as a signal and only then sends the request. load has to bind
 * loginModel_ before the pager asks for a page, because the pointer starts as null.
 */
#include "social/BlackBoard_iPhone.h"

#include "accounts/LoginModel.h"
#include "accounts/UserController.h"
#include "common/BoardOpening.h"
#include "common/ListSetup.h"
#include "common/OpenMemberPage.h"
#include "common/PageLook.h"
#include "platform/api/ApiMessage.h"
#include "platform/api/ApiReply.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/cell/TemplateCell.h"
#include "platform/ui/dialog/ChoiceSheet.h"
#include "platform/ui/list/ListView.h"
#include "platform/ui/signal/ViewSignal.h"
#include "platform/ui/view/View.h"
#include "social/BlackCell_iPhone.h"

#include <algorithm>

namespace qzv {

namespace {

constexpr Points rowHeight = 80;
constexpr const char* removeSignal = "REMOVE_BLACK";

// "backlist_user"."user_id" of a blacklist record, as text ("" when absent).
std::string blockedId(const Json& record) {
  // A record that is not an object gives "" too, which remove and openMember take as nothing to
  // do.
  const Json* user = record.is_object() ? member(record, "backlist_user") : nullptr;
  const Json* id = user ? member(*user, "user_id") : nullptr;
  return id ? asText(*id) : std::string();
}

}  // namespace

BlackBoard_iPhone::BlackBoard_iPhone(Application& app)
    : Board(app), pager_([this](int page) {
        return loginModel_->getBlacklist(Json{{"page_no", page}, {"page_size", pageSize}}, this);
      }) {
  declareClass(declaredClass);
  setTabbar(Tabbar::hidden);
  handle(BlackCell_iPhone::declaredClass, "TAPPED", &BlackBoard_iPhone::offerRemoval);
  handle(BlackCell_iPhone::declaredClass, "USERDETAIL", &BlackBoard_iPhone::openMember);
  handle(declaredClass, removeSignal, [this](ViewSignal&) { remove(); });
  // The two reply handlers cover accepted replies, so the list's loaders are ended here for the
  // other outcomes.
  const ReplyRules rules{.whenNotAccepted = [this] { endLoading(); }};
  onReply(UserController::getBlackList, &BlackBoard_iPhone::blacklistArrived, rules);
  onReply(UserController::delBlackList, &BlackBoard_iPhone::removed, rules);
}

void BlackBoard_iPhone::load() { loginModel_ = &bindShared<LoginModel>(); }

void BlackBoard_iPhone::createViews() {
  PageLook::apply(*this, "黑名单");
  list_ = setUpList(*this, {.baseInsets = true,
                            .reload =
                                [this](ListView& list) { list.setRows(BlackCell_iPhone::declaredClass, pager_.rows(), rowHeight); },
                            .pager = &pager_});
  // list_ can be null here, and unload and deleteViews drop it later, so the other methods test it
  // as well.
  if (!list_) return;
  list_->didReload([this](ListView& list) {
    if (pager_.hasNext()) list.showFooter(true);
  });
}

void BlackBoard_iPhone::willAppear() {
  pager_.clear();
  showLoading();
  pager_.restart();
  // Makes the list drop the rows just cleared instead of showing those of the last visit until
  // page 1 arrives.
  if (list_) list_->reloadData();
}

void BlackBoard_iPhone::endLoading() {
  if (list_) list_->endLoading();
}

void BlackBoard_iPhone::offerRemoval(ViewSignal& signal) {
  TemplateCell* row = signal.sourceCell();
  if (!row) return;
  // A copy, so a list reload while the sheet is open does not change which member is removed.
  delUser_ = row->data();
  auto sheet = ChoiceSheet::make(app(), "移除黑名单");
  sheet->addChoice("确定", removeSignal, ChoiceRole::destructive);
  sheet->addChoice("取消", "", ChoiceRole::cancel);
  sheet->setSheetStyle(ChoiceSheetStyle::blackTranslucent);
  sheet->setSignalOwner(*this);
  sheet->showIn(*view());
}

void BlackBoard_iPhone::remove() {
  const std::string id = blockedId(delUser_);
  if (id.empty()) return;
  showLoading();
  loginModel_->delBlacklist(id, this);
}

void BlackBoard_iPhone::openMember(ViewSignal& signal) {
  TemplateCell* row = signal.sourceCell();
  const std::string id = row ? blockedId(row->data()) : std::string();
  if (!id.empty() && stack()) stack()->push(openBoard(app(), OpenMemberPage{id}), true);
}

void BlackBoard_iPhone::blacklistArrived(const ApiReply& reply) {
  if (pager_.arrived(reply, reply.value("page"), reply.list("blacklistArray"))) pager_.show(list_.get());
}

void BlackBoard_iPhone::removed(const ApiReply& reply) {
  endLoading();
  // A reply without a result counts as 0 and leaves the list as it is.
  if (reply.result().value_or(0) < 1) return;
  // The member this removal named, whichever row was offered since.
  const Json* bid = reply.message().input("bid");
  const std::string id = bid ? asText(*bid) : std::string();
  auto& rows = pager_.rows();
  // Looks the row up by id because the rows may have been fetched again while the request ran; if
  // the member is no longer among them, nothing is erased.
  auto gone = std::find_if(rows.begin(), rows.end(), [&](const Json& record) { return blockedId(record) == id; });
  if (gone == rows.end()) return;
  rows.erase(gone);
  if (list_) list_->reloadData();
}

}  // namespace qzv
