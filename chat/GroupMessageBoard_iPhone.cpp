#include "chat/GroupMessageBoard_iPhone.h"

#include "accounts/CurrentUserStore.h"
#include "chat/ChatExtension.h"
#include "chat/ChatSendHelper.h"
#include "chat/GroupAuditRecord.h"
#include "chat/MessageCentreCells.h"
#include "chat/MessageCentreReplies.h"
#include "chat/MessageController.h"
#include "chat/MessageManageModel.h"
#include "platform/api/ApiMessage.h"
#include "platform/core/Application.h"
#include "platform/core/Utf16.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/list/ListView.h"
#include "platform/ui/signal/ViewSignal.h"
#include "platform/ui/tips/ToastCenter.h"
#include "shell/AppBoard_iPhone.h"
#include "shell/CommonFootLoader.h"
#include "shell/CommonPullLoader.h"
#include "shell/ObjectFormat.h"
#include "social/FindModel.h"
#include "social/UserGroupDetailBoard_iPhone.h"

namespace qzv {

namespace {

constexpr Points pendingRowHeight = 120;
constexpr Points decidedRowHeight = 80;

const Json& recordOf(const ViewSignal& signal) {
  static const Json none;
  const Json* record = signal.objectJson();
  return record ? *record : none;
}

// The notice to the applicant for a decision.
std::string noticeText(std::string_view sid, const std::string& groupName) {
  const char* pattern = sid == "2"   ? "你申请加入“%@”，已被允许"
                        : sid == "3" ? "你申请加入“%@”，已被拒绝"
                                     : "你申请加入“%@”，已被忽略";
  return formatObjects(pattern, {groupName});
}

}  // namespace

GroupMessageBoard_iPhone::GroupMessageBoard_iPhone(Application& app) : Board(app) {
  declareClass("GroupMessageBoard_iPhone");
  handle("CREATE_VIEWS", [this](ViewSignal&) { createViews(); });
  handle("WILL_APPEAR", [this](ViewSignal&) { willAppear(); });
  handle("LEFT_TOUCHED", [this](ViewSignal&) {
    if (BoardStack* own = stack()) own->pop();
  });
  handle("ALLOW", [this](ViewSignal& signal) { decide(recordOf(signal), "2"); });
  handle("REFUSE", [this](ViewSignal& signal) { decide(recordOf(signal), "3"); });
  handle("INGORE", [this](ViewSignal& signal) { decide(recordOf(signal), "4"); });
  handle("DETAIL", [this](ViewSignal& signal) { openGroup(recordOf(signal)); });
  handle("DELGROUP", [this](ViewSignal& signal) { remove(recordOf(signal)); });
  onMessage(MessageController::auditGroupMessage(),
            &GroupMessageBoard_iPhone::handleMessage_MessageController_auditGroupMessage);
  onMessage(MessageController::editGroupMessage(),
            &GroupMessageBoard_iPhone::handleMessage_MessageController_editGroupMessage);
  onMessage(MessageController::readMsg(), &GroupMessageBoard_iPhone::handleMessage_MessageController_readMsg);
  onMessage(MessageController::delMessage(), &GroupMessageBoard_iPhone::handleMessage_MessageController_delMessage);
  addMessageCentreCells(app);
}

GroupMessageBoard_iPhone::~GroupMessageBoard_iPhone() = default;

ListView* GroupMessageBoard_iPhone::list() { return query("#list").as<ListView>(); }

void GroupMessageBoard_iPhone::load() {
  messageManageModel_ = ScreenModel::newModelWithObserver<MessageManageModel>(app(), *this);
}

void GroupMessageBoard_iPhone::unload() {
  if (!messageManageModel_) return;
  messageManageModel_->removeObserver(*this);
  messageManageModel_->cancelRequests();
  messageManageModel_.reset();
}

void GroupMessageBoard_iPhone::createViews() {
  view()->setBackgroundColor(Color::rgb(243, 243, 242));
  setTitle("群组消息");
  showNavigationBar();
  showBarButton(BarSide::left, BarButton::picture("backleft2.png"));
  if (ListView* rows = list()) {
    rows->setLineCount(1);
    rows->setAnimationSeconds(0.25);
    rows->applyBaseInsets();
    rows->setHeaderClass<CommonPullLoader>();
    rows->setFooterClass<CommonFootLoader>();
    rows->showHeader(true);
    rows->showFooter(true);
    rows->whileReloading([this](ListView& list) { buildRows(list); });
    rows->onRefresh([this](ListView&) { refresh(); });
    rows->onLoadMore([this](ListView&) { loadMore(); });
  }
  requestPage(1);
}

void GroupMessageBoard_iPhone::willAppear() { AppBoard_iPhone::sharedInstance(app()).hideTabbar(); }

void GroupMessageBoard_iPhone::requestPage(int page) {
  if (messageManageModel_) messageManageModel_->auditGroupMessage(Json{{"page_no", page}, {"page_size", pageSize}}, this);
}

void GroupMessageBoard_iPhone::refresh() {
  itemArray_ = Json::array();
  pageNo_ = 1;
  requestPage(1);
  if (ListView* rows = list()) rows->showFooter(true);
}

void GroupMessageBoard_iPhone::loadMore() {
  if (hasNext_) {
    requestPage(pageNo_ + 1);
    return;
  }
  if (ListView* rows = list()) {
    rows->endLoadingMore();
    rows->showFooter(false);
  }
}

void GroupMessageBoard_iPhone::buildRows(ListView& list) {
  list.setTotal(itemArray_.size());
  for (std::size_t i = 0; i < itemArray_.size(); ++i) {
    const Json& record = itemArray_[i];
    const bool pending = GroupAuditRecord::isPending(record);
    list.setItem(i, {pending ? "GroupCell_Iphone" : "GroupEditCell_iPhone", record,
                     {0, pending ? pendingRowHeight : decidedRowHeight}, ListRule::shortestLine, {}});
  }
  if (!hasNext_) list.showFooter(false);
}

void GroupMessageBoard_iPhone::decide(const Json& record, const char* sid) {
  if (!messageManageModel_) return;
  app().shared<ToastCenter>().showLoading(*this);
  groupData_ = record;
  sid_ = sid;
  messageManageModel_->editGroupMessage(Json{{"aid", GroupAuditRecord::auditId(record)}, {"sid", sid_}}, this);
}

void GroupMessageBoard_iPhone::remove(const Json& record) {
  if (!messageManageModel_) return;
  delItem_ = record;
  messageManageModel_->delMessage(Json{{"mid", GroupAuditRecord::auditId(record)}, {"cid", "3"}}, this);
}

void GroupMessageBoard_iPhone::openGroup(const Json& record) {
  auto detail = Board::make<UserGroupDetailBoard_iPhone>(app());
  detail->setGroupDetail(GroupAuditRecord::userGroup(record));
  FindModel::sharedInstance(app()).setLoaded(false);
  if (BoardStack* own = stack()) own->push(detail, true);
}

void GroupMessageBoard_iPhone::tellApplicant(const Json& record) {
  const Json applicant = GroupAuditRecord::applyUser(record);
  const std::string receiver = asciiLower(textAt(applicant, "user_hxid"));
  if (receiver.empty()) return;
  const Json own = app().shared<CurrentUserStore>().read().value_or(Json::object());
  ChatSendHelper::sendTextMessageWithString(app(), noticeText(sid_, GroupAuditRecord::groupName(record)), receiver,
                                            false, false, ChatExtension::oneToOne(own, applicant));
}

void GroupMessageBoard_iPhone::handleMessage_MessageController_auditGroupMessage(ApiMessage& message) {
  if (!message.sentBy(this)) return;
  ListView* rows = list();
  if (message.settled() && rows) rows->endLoading();
  if (!ownSucceeded(*this, message) || !messageManageModel_) return;
  if (!accepted(*this, messageManageModel_->msgInfo())) return;
  const Json& page = messageManageModel_->page();
  const int pageNo = static_cast<int>(intAt(page, "page_no").value_or(1));
  if (pageNo == 1) itemArray_ = Json::array();
  pageNo_ = pageNo;
  hasNext_ = intAt(page, "has_next").value_or(0) != 0;
  const Json& records = messageManageModel_->groupAuditArray();
  if (records.is_array())
    for (const Json& record : records) itemArray_.push_back(record);
  if (rows) {
    rows->showFooter(hasNext_);
    rows->reloadData();
  }
  messageManageModel_->readMsg(Json("3"), this);
}

void GroupMessageBoard_iPhone::handleMessage_MessageController_editGroupMessage(ApiMessage& message) {
  if (!ownSucceeded(*this, message) || !messageManageModel_) return;
  if (!accepted(*this, messageManageModel_->msgInfo())) return;
  ToastCenter& tips = app().shared<ToastCenter>();
  tips.dismiss(*this);
  if (asInt(messageManageModel_->result()).value_or(0) < 1) {
    tips.showMessage(*this, "操作失败");
    return;
  }
  ListView* rows = list();
  if (rows) rows->endLoading();
  const Json decided = GroupAuditRecord::decided(groupData_, sid_);
  for (Json& record : itemArray_)
    if (record == groupData_) record = decided;
  if (rows) rows->reloadData();
  tellApplicant(groupData_);
}

void GroupMessageBoard_iPhone::handleMessage_MessageController_readMsg(ApiMessage& message) {
  if (!ownSucceeded(*this, message) || !messageManageModel_) return;
  app().shared<ToastCenter>().dismiss(*this);
  if (!accepted(*this, messageManageModel_->msgInfo())) return;
  if (ListView* rows = list()) rows->reloadData();
}

void GroupMessageBoard_iPhone::handleMessage_MessageController_delMessage(ApiMessage& message) {
  if (!message.sentBy(this) || !message.settled()) return;
  if (ListView* rows = list()) rows->endLoading();
  app().shared<ToastCenter>().dismiss(*this);
  if (!ownSucceeded(*this, message) || !messageManageModel_) return;
  if (!accepted(*this, messageManageModel_->msgInfo())) return;
  for (auto it = itemArray_.begin(); it != itemArray_.end();)
    it = *it == delItem_ ? itemArray_.erase(it) : it + 1;
  if (ListView* rows = list()) rows->reloadData();
}

}  // namespace qzv
