/*
 * Drives the audit list from paged server replies and the member's decisions. pages_ asks for a
 * page through requestPage, pageRead hands it the reply, and buildRows turns its rows into list
 * items on a reload. A decision waits in groupData_ and sid_ until decided uses them to swap the
 * row and write to the applicant. load has to run before createViews, because the first page is
 * requested through the model bound there.
 */
#include "chat/GroupMessageBoard_iPhone.h"

#include "accounts/CurrentUserStore.h"
#include "chat/GroupCell_Iphone.h"
#include "chat/GroupEditCell_iPhone.h"
#include "common/BoardOpening.h"
#include "common/CommonFootLoader.h"
#include "common/CommonPullLoader.h"
#include "common/ObjectFormat.h"
#include "common/OpenGroupDetail.h"
#include "common/PageLook.h"
#include "chat/ChatExtension.h"
#include "chat/ChatSendHelper.h"
#include "chat/GroupAuditRecord.h"
#include "chat/MessageCentreCells.h"
#include "chat/MessageController.h"
#include "chat/MessageManageModel.h"
#include "platform/api/ApiReply.h"
#include "platform/core/Application.h"
#include "platform/core/Utf16.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/list/ListView.h"
#include "platform/ui/signal/ViewSignal.h"
#include "platform/ui/tips/ToastCenter.h"
#include "social/FindModel.h"

namespace qzv {

namespace {

constexpr Points pendingRowHeight = 120;
constexpr Points decidedRowHeight = 80;

// A signal without a record yields a static null JSON, so the returned reference stays valid after
// the call.
const Json& recordOf(const ViewSignal& signal) {
  static const Json none;
  const Json* record = signal.objectJson();
  return record ? *record : none;
}

// The notice to the applicant for a decision.
std::string noticeText(std::string_view sid, const std::string& groupName) {
  // Sid "2" with the group "Readers" gives 你申请加入“Readers”，已被允许; a sid other than "2" or "3" takes
  // the ignored wording.
  const char* pattern = sid == "2"   ? "你申请加入“%@”，已被允许"
                        : sid == "3" ? "你申请加入“%@”，已被拒绝"
                                     : "你申请加入“%@”，已被忽略";
  return formatObjects(pattern, {groupName});
}

}  // namespace

GroupMessageBoard_iPhone::GroupMessageBoard_iPhone(Application& app)
    : Board(app), pages_([this](int page) { return requestPage(page); }) {
  declareClass(declaredClass);
  setTabbar(Tabbar::hidden);
  handle("ALLOW", [this](ViewSignal& signal) { decide(recordOf(signal), "2"); });
  handle("REFUSE", [this](ViewSignal& signal) { decide(recordOf(signal), "3"); });
  handle("INGORE", [this](ViewSignal& signal) { decide(recordOf(signal), "4"); });
  handle("DETAIL", [this](ViewSignal& signal) { openGroup(recordOf(signal)); });
  handle("DELGROUP", [this](ViewSignal& signal) { remove(recordOf(signal)); });
  // For replies that are not accepted: the normal handlers, which settle the list, do not run
  // then.
  auto endLoading = [this] {
    if (ListView* rows = list()) rows->endLoading();
  };
  // An accepted page is marked read next, under the same tip.
  onReply(MessageController::auditGroupMessage, &GroupMessageBoard_iPhone::pageRead,
          {.keepsLoading = true, .whenNotAccepted = endLoading});
  onReply(MessageController::editGroupMessage, &GroupMessageBoard_iPhone::decided);
  onReply(MessageController::readMsg, &GroupMessageBoard_iPhone::markedRead);
  onReply(MessageController::delMessage, &GroupMessageBoard_iPhone::removed, {.whenNotAccepted = endLoading});
  addMessageCentreCells(app);
}

GroupMessageBoard_iPhone::~GroupMessageBoard_iPhone() = default;

ListView* GroupMessageBoard_iPhone::list() { return query("#list").as<ListView>(); }

void GroupMessageBoard_iPhone::load() { messageManageModel_ = &bindOwn<MessageManageModel>(); }

void GroupMessageBoard_iPhone::createViews() {
  PageLook::apply(*this, "群组消息");
  if (ListView* rows = list()) {
    rows->setLineCount(1);
    rows->setAnimationSeconds(0.25);
    rows->applyBaseInsets();
    rows->setHeaderClass<CommonPullLoader>();
    rows->setFooterClass<CommonFootLoader>();
    rows->showHeader(true);
    rows->showFooter(true);
    rows->whileReloading([this](ListView& list) { buildRows(list); });
    rows->onRefresh([this](ListView& list) { pages_.refresh(&list); });
    rows->onLoadMore([this](ListView& list) { pages_.loadMore(&list); });
  }
  // Comes last, when the list already has its row builder and loaders for the first page.
  pages_.restart();
}

ApiMessagePtr GroupMessageBoard_iPhone::requestPage(int page) {
  return messageManageModel_->auditGroupMessage(Json{{"page_no", page}, {"page_size", pageSize}}, this);
}

void GroupMessageBoard_iPhone::buildRows(ListView& list) {
  list.setRows(pages_.rows(), [](const Json& record) -> ListItem {
    // Status 1 gives the 120-point row with the decision buttons. Other values, including the 0 of
    // an unreadable status, give the 80-point swipe row.
    const bool pending = GroupAuditRecord::isPending(record);
    return {pending ? CellClassName(GroupCell_Iphone::declaredClass) : CellClassName(GroupEditCell_iPhone::declaredClass), record,
            {0, pending ? pendingRowHeight : decidedRowHeight}};
  });
  // With no further page there is nothing for the footer to ask for.
  if (!pages_.hasNext()) list.showFooter(false);
}

void GroupMessageBoard_iPhone::decide(const Json& record, const char* sid) {
  showLoading();
  // The reply does not bring the record back, so the record and the choice are kept for decided,
  // which needs both.
  groupData_ = record;
  sid_ = sid;
  messageManageModel_->editGroupMessage(Json{{"aid", GroupAuditRecord::auditId(record)}, {"sid", sid_}}, this);
}

void GroupMessageBoard_iPhone::remove(const Json& record) {
  // Announced before the request, because removed passes pages_ no record when it asks for the row
  // to be dropped.
  pages_.removing(record);
  // The application's id travels as "mid"; "3" is the same category that pageRead marks as read.
  messageManageModel_->delMessage(Json{{"mid", GroupAuditRecord::auditId(record)}, {"cid", "3"}}, this);
}

void GroupMessageBoard_iPhone::openGroup(const Json& record) {
  auto detail = openBoard(app(), OpenGroupDetail{GroupAuditRecord::userGroup(record)});
  app().shared<FindModel>().setLoaded(false);
  if (BoardStack* own = stack()) own->push(detail, true);
}

void GroupMessageBoard_iPhone::tellApplicant(const Json& record) {
  const Json applicant = GroupAuditRecord::applyUser(record);
  // The receiver's name is lower-cased for ASCII letters. An applicant without one gets no
  // message, while the decision itself stands.
  const std::string receiver = asciiLower(textAt(applicant, "user_hxid"));
  if (receiver.empty()) return;
  // Without a stored user an empty object takes the place of the sender's details.
  const Json own = app().shared<CurrentUserStore>().read().value_or(Json::object());
  ChatSendHelper::sendTextMessageWithString(app(), noticeText(sid_, GroupAuditRecord::groupName(record)), receiver,
                                            false, false, ChatExtension::oneToOne(own, applicant));
}

void GroupMessageBoard_iPhone::pageRead(const ApiReply& reply) {
  // A reply that pages_ does not accept as its own changes no rows and marks nothing read.
  if (!pages_.answers(reply)) return;
  pages_.arrived(reply, reply.value("page"), reply.list("groupAuditArray"), list());
  messageManageModel_->readMsg(Json("3"), this);
}

void GroupMessageBoard_iPhone::decided(const ApiReply& reply) {
  // A missing result counts as 0 and so as a failure: the row stays pending and the applicant is
  // told nothing.
  if (reply.result().value_or(0) < 1) {
    app().shared<ToastCenter>().showMessage(*this, "操作失败");
    return;
  }
  ListView* rows = list();
  if (rows) rows->endLoading();
  // Must precede reloadData, since buildRows picks cell and height from pages_.rows(). The
  // undecided record names the row to replace.
  pages_.replace(groupData_, GroupAuditRecord::decided(groupData_, sid_));
  if (rows) rows->reloadData();
  // Sent after the server has agreed. groupData_ still holds the undecided record, so the wording
  // comes from sid_.
  tellApplicant(groupData_);
}

void GroupMessageBoard_iPhone::markedRead(const ApiReply&) {
  if (ListView* rows = list()) rows->reloadData();
}

void GroupMessageBoard_iPhone::removed(const ApiReply&) {
  ListView* rows = list();
  if (rows) rows->endLoading();
  pages_.removed(rows);
}

}  // namespace qzv
