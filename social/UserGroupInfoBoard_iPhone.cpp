#include "social/UserGroupInfoBoard_iPhone.h"

#include "common/PagedList.h"
#include "platform/api/ApiReply.h"
#include "platform/ui/list/LoadMoreFooter.h"
#include "platform/ui/tips/ToastCenter.h"
#include "social/FindController.h"
#include "social/FindModel.h"

namespace qzv {

UserGroupInfoBoard_iPhone::UserGroupInfoBoard_iPhone(Application& app)
    : GroupListBoard(app, "UserGroupInfoBoard_iPhone") {
  onReply(FindController::getSearch, &UserGroupInfoBoard_iPhone::pageArrived,
          {.refusalText = std::string(refusedText), .whenNotAccepted = [this] {
             if (list()) list()->endLoading();
           }});
}

void UserGroupInfoBoard_iPhone::createViews() {
  GroupListBoard::createViews();
  listPointer() = pagedList(
      *this, rowsHook(), [this](ListView&) { ask(1); }, [this](ListView&) { loadMore(); });
  if (!list()) return;
  list()->applyBaseInsets();
  list()->didReload([this](ListView& list) {
    if (hasNext_ == 0) list.showFooter(false);
  });
}

void UserGroupInfoBoard_iPhone::willAppear() {
  if (!rows().empty() && findModel().loaded()) return;
  app().shared<ToastCenter>().showLoading(*this);
  ask(1);
}

// The rows stay until a page arrives, so that a failed refresh leaves what is shown.
void UserGroupInfoBoard_iPhone::ask(int page) {
  findModel().searchGroupInfo(page, pageSize, this);
}

void UserGroupInfoBoard_iPhone::loadMore() {
  if (hasNext_ > 0) return ask(pageNo_ + 1);
  if (!list()) return;
  list()->endLoadingMore();
  list()->footer().setMore(false, true);
}

void UserGroupInfoBoard_iPhone::pageArrived(const ApiReply& reply) {
  if (list()) list()->endLoading();
  const Json page = reply.value("page");
  pageNo_ = static_cast<int>(intAt(page, "page_no").value_or(1));
  hasNext_ = intAt(page, "has_next").value_or(0);
  if (pageNo_ == 1) mutableRows() = Json::array();
  for (const Json& group : reply.list("userGroupArray")) mutableRows().push_back(group);
  if (list()) {
    list()->showFooter(hasNext_ > 0);
    list()->footer().setMore(hasNext_ > 0, false);
  }
  reloadRows();
  // A first page replaces every row: it is shown from its top.
  if (pageNo_ == 1 && list()) list()->scrollToTop(false);
}

}  // namespace qzv
