#include "imadmin/ChatListViewController.h"

#include "chat/ConvertToCommonEmoticonsHelper.h"
#include "chat/NSDateCategory.h"
#include "common/BoardOpening.h"
#include "common/OpenConversation.h"
#include "imadmin/ChatListCell.h"
#include "imadmin/EMSearchBar.h"
#include "imadmin/EMSearchDisplayController.h"
#include "imadmin/ImTexts.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/im/ImClient.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/table/TableRefreshControl.h"
#include "platform/ui/table/TableView.h"
#include "platform/ui/tips/ScreenHud.h"
#include "platform/ui/view/ImageView.h"
#include "platform/ui/view/Label.h"
#include "platform/ui/view/TextField.h"

#include <algorithm>

namespace qzv {

namespace {

constexpr Points kNetworkHeaderHeight = 44;

std::int64_t latestTime(const ImConversation& conversation) {
  return conversation.latestMessage ? conversation.latestMessage->timestamp : 0;
}

}  // namespace

ChatListViewController::ChatListViewController(Application& app) : BaseViewController(app) {
  declareClass(declaredClass);
  navigationItem().setTitle("联系人");
  showBackButton();
}

ChatListViewController::~ChatListViewController() { unregisterNotifications(); }

ImClient* ChatListViewController::im() const { return app().find<ImClient>(); }

std::vector<ImConversation> ChatListViewController::sortedConversations(std::vector<ImConversation> conversations) {
  std::stable_sort(conversations.begin(), conversations.end(),
                   [](const ImConversation& a, const ImConversation& b) { return latestTime(a) > latestTime(b); });
  return conversations;
}

std::string ChatListViewController::subTitleMessageByConversation(Application& app,
                                                                  const ImConversation& conversation) {
  if (!conversation.latestMessage || conversation.latestMessage->bodies.empty()) return "";
  const ImMessageBody& body = conversation.latestMessage->bodies.back();
  switch (body.type) {
    case ImBodyType::text:
      return ConvertToCommonEmoticonsHelper::convertToSystemEmoticons(body.text);
    case ImBodyType::image:
      return ImTexts::text(app, "图片");
    case ImBodyType::video:
      return ImTexts::text(app, "录像");
    case ImBodyType::location:
      return ImTexts::text(app, "地址");
    case ImBodyType::voice:
      return ImTexts::text(app, "声音");
  }
  return "";
}

std::string ChatListViewController::lastMessageTimeByConversation(Application& app,
                                                                  const ImConversation& conversation) {
  if (!conversation.latestMessage) return "";
  return NSDateCategory::formattedTimeFromTimeInterval(conversation.latestMessage->timestamp, DateContext::of(app));
}

std::vector<ImConversation> ChatListViewController::loadDataSource() const {
  ImClient* client = im();
  return client ? sortedConversations(client->conversations()) : std::vector<ImConversation>{};
}

void ChatListViewController::removeEmptyConversationsFromDB() {
  ImClient* client = im();
  if (!client) return;
  std::vector<ImConversationId> empty;
  for (const ImConversation& conversation : client->conversations())
    if (!conversation.latestMessage) empty.push_back(conversation.id);
  if (!empty.empty()) client->removeConversations(empty, false);
}

void ChatListViewController::viewDidLoad() {
  removeEmptyConversationsFromDB();
  searchBar_ = View::make<EMSearchBar>();
  searchBar_->setPlaceholder(ImTexts::text(app(), "search"));
  searchBar_->setBackgroundColor(EMSearchBar::listBackground);
  view()->addSubview(searchBar_);
  tableView_ = View::make<TableView>(app(), TableStyle::plain);
  tableView_->setId("chatList");
  tableView_->setBackgroundColor(Color::white(1));
  tableView_->setTableFooterView(View::make<View>());
  tableView_->setDataSource(this);
  tableView_->setDelegate(this);
  view()->addSubview(tableView_);
  refresh_ = TableRefreshControl::attach(*tableView_);
  refresh_->setStartRefreshing([this](TableRefreshControl& control) {
    refreshDataSource();
    control.endRefreshing();
  });
  makeNetworkStateView();

  searchController_ = std::make_unique<EMSearchDisplayController>(app(), *searchBar_, *this);
  searchController_->setSearchSource(
      [this] { return RealtimeSearchUtil::Items(dataSource_.begin(), dataSource_.end()); },
      [](const std::any& item) -> std::optional<std::string> {
        if (const auto* conversation = std::any_cast<ImConversation>(&item)) return conversation->partner();
        return std::nullopt;
      });
  searchController_->searchResultsTableView().setTableFooterView(View::make<View>());
  searchController_->setCanEditRow([](TableView&, IndexPath) { return false; });
  searchController_->setHeightForRow([](TableView&, IndexPath) { return ChatListCell::height; });
  searchController_->setCellForRow([this](TableView& table, IndexPath path) {
    auto cell = std::dynamic_pointer_cast<ChatListCell>(table.dequeueReusableCell("ChatListCell"));
    if (!cell) cell = View::make<ChatListCell>(app(), TableCellStyle::standard, "ChatListCell");
    const auto& item = searchController_->resultsSource().at(static_cast<std::size_t>(path.row));
    return fillCell(cell, std::any_cast<const ImConversation&>(item), path.row);
  });
  searchController_->setDidSelectRow([this](TableView& table, IndexPath path) {
    table.deselectRow(path, true);
    searchBar_->field().resignFirstResponder();
    const auto conversation =
        std::any_cast<ImConversation>(searchController_->resultsSource().at(static_cast<std::size_t>(path.row)));
    openConversation(conversation, conversation.partner());
  });
}

void ChatListViewController::layoutViews() {
  if (!tableView_) return;
  const Rect bounds = view()->bounds();
  searchBar_->setFrame({0, 0, bounds.width, SearchBar::height});
  tableView_->setFrame({0, SearchBar::height, bounds.width, std::max<Points>(0, bounds.height - SearchBar::height)});
}

void ChatListViewController::makeNetworkStateView() {
  const Points width = view()->bounds().width;
  networkStateView_ = View::make<View>();
  networkStateView_->setId("networkState");
  networkStateView_->setFrame({0, 0, width, kNetworkHeaderHeight});
  networkStateView_->setBackgroundColor(Color::rgb(255, 199, 199, 0.5));
  auto icon = View::make<ImageView>();
  icon->setFrame({10, 12, 20, 20});
  icon->setImage(ImageRef::bundle("messageSendFail"));
  networkStateView_->addSubview(icon);
  auto label = View::make<Label>();
  label->setFrame({35, 0, width - 45, kNetworkHeaderHeight});
  label->mutableStyle().font = Font{"", 15, false};
  label->mutableStyle().textColor = Color::white(0.5);
  label->setBackgroundColor(Color::clear());
  label->setText(ImTexts::text(app(), "网络断开"));
  networkStateView_->addSubview(label);
}

void ChatListViewController::viewWillAppear(bool) {
  refreshDataSource();
  registerNotifications();
}

void ChatListViewController::viewWillDisappear(bool) { unregisterNotifications(); }

void ChatListViewController::registerNotifications() {
  unregisterNotifications();
  if (ImClient* client = im()) {
    client->addDelegate(*this);
    listening_ = true;
  }
}

void ChatListViewController::unregisterNotifications() {
  if (!listening_) return;
  listening_ = false;
  if (ImClient* client = im()) client->removeDelegate(*this);
}

void ChatListViewController::refreshDataSource() {
  dataSource_ = loadDataSource();
  if (tableView_) tableView_->reloadData();
  app().shared<ScreenHud>().hideHud(*this);
}

void ChatListViewController::isConnect(bool connected) {
  if (!tableView_) return;
  tableView_->setTableHeaderView(connected ? nullptr : networkStateView_);
}

void ChatListViewController::networkChanged(ImConnectionState state) {
  isConnect(state != ImConnectionState::disconnected);
}

void ChatListViewController::willReceiveOfflineMessages() {
  app().log().info(ImTexts::text(app(), "开始接收离线消息"));
}

void ChatListViewController::didReceiveOfflineMessages(const std::vector<ImMessagePtr>&) {
  app().log().info(ImTexts::text(app(), "结束接收离线消息"));
  refreshDataSource();
}

std::optional<ImGroup> ChatListViewController::joinedGroup(const ImConversation& conversation) const {
  ImClient* client = im();
  if (!conversation.isGroup() || !client) return std::nullopt;
  for (const ImGroup& group : client->joinedGroups())
    if (group.groupId.text() == conversation.partner()) return group;
  return std::nullopt;
}

std::shared_ptr<TableViewCell> ChatListViewController::fillCell(std::shared_ptr<ChatListCell> cell,
                                                                const ImConversation& conversation, int row) {
  std::string name = conversation.partner();
  ImageRef placeholder = ImageRef::bundle("chatListCellHead.png");
  if (conversation.isGroup()) {
    const std::optional<ImGroup> group = joinedGroup(conversation);
    placeholder = ImageRef::bundle(group && !group->isPublic ? "groupPrivateHeader" : "groupPublicHeader");
    // A group without a subject keeps its id, so that no row goes nameless.
    if (group && !group->subject.empty()) name = group->subject;
  }
  cell->setName(name);
  cell->setPlaceholderImage(placeholder);
  cell->setDetailMsg(subTitleMessageByConversation(app(), conversation));
  cell->setTime(lastMessageTimeByConversation(app(), conversation));
  cell->setUnreadCount(static_cast<long>(conversation.unreadCount));
  cell->setRowColor(row % 2 == 1 ? Color::rgb(246, 246, 246) : Color::white(1));
  cell->setNeedsLayout();
  return cell;
}

std::shared_ptr<TableViewCell> ChatListViewController::cellForRow(TableView& table, IndexPath path) {
  auto cell = std::dynamic_pointer_cast<ChatListCell>(table.dequeueReusableCell("chatListCell"));
  if (!cell) cell = View::make<ChatListCell>(app(), TableCellStyle::standard, "chatListCell");
  return fillCell(cell, dataSource_.at(static_cast<std::size_t>(path.row)), path.row);
}

Points ChatListViewController::heightForRow(TableView&, IndexPath) { return ChatListCell::height; }

void ChatListViewController::commitEditing(TableView& table, TableEditingStyle style, IndexPath path) {
  if (style != TableEditingStyle::remove) return;
  const auto index = static_cast<std::size_t>(path.row);
  if (index >= dataSource_.size()) return;
  ImClient* client = im();
  if (!client || client->removeConversation(dataSource_[index].id, true)) {
    table.reloadData();
    return;
  }
  dataSource_.erase(dataSource_.begin() + static_cast<std::ptrdiff_t>(index));
  table.deleteRows({path});
}

void ChatListViewController::didSelectRow(TableView& table, IndexPath path) {
  table.deselectRow(path, true);
  const ImConversation conversation = dataSource_.at(static_cast<std::size_t>(path.row));
  std::string title = conversation.partner();
  if (const std::optional<ImGroup> group = joinedGroup(conversation)) title = group->subject;
  openConversation(conversation, title);
}

void ChatListViewController::openConversation(const ImConversation& conversation, std::string title) {
  BoardStack* owner = stack();
  if (!owner) return;
  OpenConversation request;
  request.chatter = conversation.partner();
  request.isGroup = conversation.isGroup();
  request.title = std::move(title);
  owner->push(openBoard(app(), request), true);
}

void ChatListViewController::didScroll(TableView&) {
  if (refresh_) refresh_->tableViewDidScroll();
}

void ChatListViewController::didEndDragging(TableView&) {
  if (refresh_) refresh_->tableViewDidEndDragging();
}

}  // namespace qzv
