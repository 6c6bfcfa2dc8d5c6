/*
 * Builds the messages tab by joining the server's notice summaries with the instant-messaging
 * client's conversations. Appearing, pulling down, a change notification and completed edits lead
 * to readSummary. Its reply passes through summaryRead to showConversations, which refills
 * dataSource_, posts the unread total and reloads the list, where buildRows lays out the rows. A
 * tap looks its conversation up in dataSource_; a group chat opens at once, a one-to-one chat
 * after the server has answered checkPartner. chatUser_ carries the partner's profile across that
 * request.
 */
#include "chat/MessageBoard_iPhone.h"

#include "accounts/LoginModel.h"
#include "accounts/UserController.h"
#include "chat/MessageActivityEditCell_iPhone.h"
#include "chat/MessageEditCell_iPhone.h"
#include "chat/MessageGroupEditCell_iPhone.h"
#include "chat/MessagePayEditCell_iPhone.h"
#include "common/BoardOpening.h"
#include "common/CommonPullLoader.h"
#include "common/OpenFeedNotices.h"
#include "common/OpenTradeNotices.h"
#include "common/ShellNotifications.h"
#include "chat/ChatExtension.h"
#include "chat/ChatMemberSummary.h"
#include "chat/ChatViewController.h"
#include "chat/ConversationRowRecord.h"
#include "chat/CustomerServiceProfile.h"
#include "chat/GroupMessageBoard_iPhone.h"
#include "chat/MessageCentreCells.h"
#include "chat/MessageController.h"
#include "chat/MessageManageModel.h"
#include "chat/MessageSummary.h"
#include "chat/NoticeSummary.h"
#include "platform/api/ApiReply.h"
#include "platform/core/Application.h"
#include "platform/core/Utf16.h"
#include "platform/im/ImClient.h"
#include "platform/sdk/UsageAnalytics.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/list/ListView.h"
#include "platform/ui/signal/ViewSignal.h"
#include "platform/ui/tips/ToastCenter.h"

namespace qzv {

namespace {

constexpr Points rowHeight = 70;
// Goes to both the begin and the end call, so a page view is closed under the name it was opened
// with.
constexpr const char* pageName = "Message";

// A signal without a row yields a static null JSON, so the reference outlives the call.
const Json& rowOf(const ViewSignal& signal) {
  static const Json none;
  const Json* row = signal.objectJson();
  return row ? *row : none;
}

}  // namespace

MessageBoard_iPhone::MessageBoard_iPhone(Application& app) : Board(app) {
  declareClass(declaredClass);
  setTabbar(Tabbar::shown);
  handle("CHATMESSAGE", [this](ViewSignal& signal) { openConversation(rowOf(signal)); });
  handle("GROUPMESSAGE", [this](ViewSignal&) { push(Board::make<GroupMessageBoard_iPhone>(this->app())); });
  handle("PAYMESSAGE", [this](ViewSignal&) { push(openBoard(this->app(), OpenTradeNotices{})); });
  handle("ACTIVITYMESSAGE", [this](ViewSignal&) { push(openBoard(this->app(), OpenFeedNotices{})); });
  handle("DELCHAT", [this](ViewSignal& signal) { deleteConversation(rowOf(signal)); });
  handle("DELGROUPMESSAGE", [this](ViewSignal&) { deleteCategory("3"); });
  handle("DELPAYMESSAGE", [this](ViewSignal&) { deleteCategory("4"); });
  handle("DELACTIVITYMESSAGE", [this](ViewSignal&) { deleteCategory("5"); });
  // The summary's "msgInfo" is the summary itself: any reply with one is read.
  // Without a summary the member's own conversations still show.
  onReply(MessageController::getMessageInfo, &MessageBoard_iPhone::summaryRead,
          {.handlesRefusals = true, .whenNotAccepted = [this] { showConversations(); }});
  onReply(MessageController::clearMessage, &MessageBoard_iPhone::allMarkedRead,
          {.whenNotAccepted = [this] { isSending_ = false; }});
  // For a refused deletion, where categoryDeleted does not run to end the list's loading.
  auto endLoading = [this] {
    if (ListView* rows = list()) rows->endLoading();
  };
  onReply(MessageController::delMessage, &MessageBoard_iPhone::categoryDeleted, {.whenNotAccepted = endLoading});
  onReply(UserController::checkUserMessageBlack, &MessageBoard_iPhone::partnerChecked);
  addMessageCentreCells(app);
}

MessageBoard_iPhone::~MessageBoard_iPhone() = default;

ListView* MessageBoard_iPhone::list() { return query("#list").as<ListView>(); }

void MessageBoard_iPhone::load() {
  // The summary model belongs to this board; the login model is the shared one. Both are bound
  // before createViews and willAppear can send requests.
  messageManageModel_ = &bindOwn<MessageManageModel>();
  loginModel_ = &bindShared<LoginModel>();
}

void MessageBoard_iPhone::createViews() {
  view()->setBackgroundColor(Color::rgb(243, 243, 242));
  showNavigationBar();
  setTitle("消息");
  if (ListView* rows = list()) {
    rows->setLineCount(1);
    rows->setAnimationSeconds(0.25);
    rows->applyBaseInsets();
    rows->setHeaderClass<CommonPullLoader>();
    rows->showHeader(true);
    rows->whileReloading([this](ListView& list) { buildRows(list); });
    rows->onRefresh([this](ListView&) {
      // Emptied until the reply arrives, so a tap on a row still on screen may find no
      // conversation; openConversation allows for that.
      dataSource_.clear();
      readSummary();
    });
  }
  observeWhileLoaded(ShellNotifications::messageChangeNumber, [this](const Notification&) { readSummary(); });
}

void MessageBoard_iPhone::willAppear() {
  // Starts afresh on each appearance, so changes made in a chat opened from here show on return.
  dataSource_.clear();
  showBarButton(BarSide::right, BarButton::picture("unread.png", {50, 13}));
  showLoading();
  readSummary();
  if (UsageAnalytics* analytics = app().find<UsageAnalytics>()) analytics->beginLogPageView(pageName);
}

void MessageBoard_iPhone::willDisappear() {
  if (UsageAnalytics* analytics = app().find<UsageAnalytics>()) analytics->endLogPageView(pageName);
}

void MessageBoard_iPhone::readSummary() {
  messageManageModel_->getMessageInfo(this);
}

void MessageBoard_iPhone::buildRows(ListView& list) {
  // Refers to the board's own summaries without copying them; it is used within this call alone.
  struct Summary {
    const Json& data;
    CellClassName cell;
  };
  // Each row after those set so far: the present summaries, then the conversations.
  list.setTotal(0);
  // The order here is the order on screen. With group and feed summaries and three conversations,
  // the summaries take rows 0 and 1 and the conversations rows 2 to 4.
  for (const Summary& summary : {Summary{groupMsg_, MessageGroupEditCell_iPhone::declaredClass},
                                 Summary{tradeMsg_, MessagePayEditCell_iPhone::declaredClass},
                                 Summary{activityMsg_, MessageActivityEditCell_iPhone::declaredClass}})
    if (NoticeSummary::isPresent(summary.data))
      list.setItem(list.total(), {summary.cell, summary.data, {0, rowHeight}, ListRule::shortestLine, {}});
  for (std::size_t i = 0; i < dataSource_.size(); ++i)
    list.setItem(list.total(), {MessageEditCell_iPhone::declaredClass, ConversationRowRecord::make(app(), dataSource_[i], i),
                                {0, rowHeight}, ListRule::shortestLine, {}});
}

// Finds the conversation behind a row by name and kind, since a group and a person may share a
// name. The pointer leads into dataSource_ and holds until that is cleared, erased from or
// refilled.
const ImConversation* MessageBoard_iPhone::conversationNamed(const Json& row) const {
  const std::string name = ConversationRowRecord::name(row);
  const bool group = ConversationRowRecord::isGroup(row);
  for (const ImConversation& conversation : dataSource_)
    if (conversation.isGroup() == group && ChatMemberSummary::sameName(conversation.partner(), name))
      return &conversation;
  return nullptr;
}

void MessageBoard_iPhone::markAllRead() {
  // One request at a time: a second call does nothing until a reply clears isSending_.
  if (isSending_) return;
  isSending_ = true;
  showLoading();
  // The client's conversations are marked at once, whatever the server then answers about its
  // notices.
  if (ImClient* im = app().find<ImClient>())
    for (const ImConversation& conversation : im->conversations()) im->markAllMessagesAsRead(conversation.id);
  messageManageModel_->clearMessage(this);
}

void MessageBoard_iPhone::deleteConversation(const Json& row) {
  const std::string name = ConversationRowRecord::name(row);
  const bool group = ConversationRowRecord::isGroup(row);
  // Removed from the board's copy as well as from the client below, so the two agree before the
  // summary is read again.
  std::erase_if(dataSource_, [&](const ImConversation& conversation) {
    return conversation.isGroup() == group && ChatMemberSummary::sameName(conversation.partner(), name);
  });
  if (ImClient* im = app().find<ImClient>()) {
    for (const ImConversation& conversation : im->conversations()) {
      if (conversation.isGroup() != group || !ChatMemberSummary::sameName(conversation.partner(), name)) continue;
      im->markAllMessagesAsRead(conversation.id);
      im->removeConversation(conversation.id, true);
    }
  }
  // The reply rebuilds the rows and posts a new unread total without this conversation.
  readSummary();
}

void MessageBoard_iPhone::deleteCategory(const char* category) {
  // "3" selects the group summary, "4" the trade summary and other values the feed summary. The
  // reference lets the next line empty the chosen member itself.
  Json& kept = *category == '3' ? groupMsg_ : *category == '4' ? tradeMsg_ : activityMsg_;
  // Emptied before the server answers, so a reload in the meantime leaves the row out.
  kept = Json();
  messageManageModel_->delMessage(Json{{"cid", category}}, this);
}

// Puts up the loading tip and then picks the way to open the row: group, customer service or
// member. The paths that end without a chat or a check take the tip down again.
void MessageBoard_iPhone::openConversation(const Json& row) {
  ToastCenter& tips = app().shared<ToastCenter>();
  tips.showLoading(*this);
  const ImConversation* conversation = conversationNamed(row);
  if (!conversation) {
    tips.dismiss(*this);
    return;
  }
  if (conversation->isGroup()) {
    openGroupChat(*conversation, row);
    return;
  }
  // The service account has a profile of its own, so the row's data need not be searched.
  if (CustomerServiceProfile::isServiceChatter(app(), conversation->partner())) {
    checkPartner(CustomerServiceProfile::profile(app()));
    return;
  }
  // Looks through the profiles kept with the conversation for the one named like the partner.
  // Without a match no chat opens, because checkPartner needs that profile's id.
  for (const Json& entry : ChatExtension::userData(ConversationRowRecord::itemData(row))) {
    if (ChatMemberSummary::isNamed(entry, conversation->partner())) {
      checkPartner(entry);
      return;
    }
  }
  tips.dismiss(*this);
}

void MessageBoard_iPhone::openGroupChat(const ImConversation& conversation, const Json& row) {
  // The group's id serves as title unless a joined group with that id has a subject: "1001"
  // becomes "Readers" when group 1001 is so named.
  std::string title = conversation.partner();
  if (ImClient* im = app().find<ImClient>())
    for (const ImGroup& group : im->joinedGroups())
      if (group.groupId.text() == conversation.partner() && !group.subject.empty()) title = group.subject;
  auto chat = std::make_shared<ChatViewController>(app(), conversation.partner(), true);
  chat->navigationItem().setTitle(title);
  chat->setUserData(ChatExtension::groupData(ConversationRowRecord::itemData(row)));
  chat->setDetailNew("new");
  dismissLoading();
  push(chat);
}

void MessageBoard_iPhone::checkPartner(const Json& profile) {
  // Kept because the reply brings the verdict but partnerChecked needs the profile for name, title
  // and user data.
  chatUser_ = profile;
  // Without an id there is nothing to ask the server, so the tip goes and no chat opens.
  const Json* id = member(profile, "user_id");
  if (!loginModel_ || !id) {
    dismissLoading();
    return;
  }
  loginModel_->checkUserMessageBlack(*id, this);
}

void MessageBoard_iPhone::push(std::shared_ptr<ViewController> board) {
  // A null board is ignored, so the handlers can pass on what openBoard returns without testing
  // it.
  if (!board) return;
  if (BoardStack* own = stack()) own->push(std::move(board), true);
}

void MessageBoard_iPhone::summaryRead(const ApiReply&) {
  // Taken from the model, not from the reply argument. A summary missing here replaces the earlier
  // one, so its row disappears.
  const Json& info = messageManageModel_->msgInfo();
  groupMsg_ = MessageSummaryRecord::groupMsg(info);
  tradeMsg_ = MessageSummaryRecord::tradeMsg(info);
  activityMsg_ = MessageSummaryRecord::dynamicMsg(info);
  showConversations();
}

// Runs after a summary was read and also when that failed; in the second case the three summaries
// keep their last values.
void MessageBoard_iPhone::showConversations() {
  if (ListView* rows = list()) rows->endRefreshing();
  ImClient* im = app().find<ImClient>();
  // Without a messaging client the list is empty and just the notice summaries show.
  dataSource_ = ConversationRowRecord::newestFirst(im ? im->conversations() : std::vector<ImConversation>{});
  // Counted from the values the reload below shows, so the posted total and the rows agree.
  postUnreadTotal(app(), unreadTotal(groupMsg_, tradeMsg_, activityMsg_, dataSource_), this);
  if (ListView* rows = list()) rows->reloadData();
  isSending_ = false;
}

void MessageBoard_iPhone::allMarkedRead(const ApiReply& reply) {
  // Cleared before the result is examined, so a failed attempt can be repeated.
  isSending_ = false;
  if (reply.result().value_or(0) < 1) {
    app().shared<ToastCenter>().showMessage(*this, "操作失败！");
    return;
  }
  readSummary();
}

void MessageBoard_iPhone::categoryDeleted(const ApiReply&) {
  // The loading state ends here; the rows follow once the summary requested next has arrived.
  if (ListView* rows = list()) rows->endLoading();
  readSummary();
}

void MessageBoard_iPhone::partnerChecked(const ApiReply& reply) {
  // The chat is addressed by the account name in lower-case ASCII, while the nickname serves as
  // its title.
  auto chat = std::make_shared<ChatViewController>(app(), asciiLower(textAt(chatUser_, "user_hxid")), false);
  chat->navigationItem().setTitle(textAt(chatUser_, "user_nick"));
  chat->setUserData(chatUser_);
  // A result of 1 or more means "black"; 0 or a missing result means "white". The chat opens in
  // both cases and is told which applies.
  chat->setBlackUser(reply.result().value_or(0) >= 1 ? "black" : "white");
  push(chat);
}

}  // namespace qzv
