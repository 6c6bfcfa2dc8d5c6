#include "chat/ChatViewController.h"

#include "accounts/CurrentUserStore.h"
#include "chat/ChatExtension.h"
#include "chat/ChatGiftBoard_iPhone.h"
#include "chat/ChatHeadTarget.h"
#include "chat/ChatPhotoSlideBoard_iPhone.h"
#include "chat/ChatRouterEvents.h"
#include "chat/ChatSendHelper.h"
#include "chat/ChatWebBoard_iPhone.h"
#include "chat/DXChatBarMoreView.h"
#include "chat/DXMessageToolBar.h"
#include "chat/DXRecordView.h"
#include "chat/EMChatTimeCell.h"
#include "chat/EMChatViewCell.h"
#include "chat/LocationViewController.h"
#include "chat/MessageModelManager.h"
#include "chat/MessageReadManager.h"
#include "chat/ChatSenderResolver.h"
#include "common/BoardOpening.h"
#include "common/OpenGroupDetail.h"
#include "common/OpenMemberPage.h"
#include "platform/core/Application.h"
#include "platform/core/Utf16.h"
#include "platform/device/AudioSession.h"
#include "platform/device/EditMenu.h"
#include "platform/device/MoviePlayback.h"
#include "platform/device/MoviePlayerPresenter.h"
#include "platform/device/Mpeg4Converter.h"
#include "platform/device/Pasteboard.h"
#include "platform/im/ImClient.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/animation/Animation.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/board/NavigationBar.h"
#include "platform/ui/board/RootBoard.h"
#include "platform/ui/dialog/AlertDialog.h"
#include "platform/ui/dialog/EditMenuBar.h"
#include "platform/ui/gesture/LongPressGesture.h"
#include "platform/ui/gesture/TapGesture.h"
#include "platform/ui/image/ImageDecoder.h"
#include "platform/ui/table/TableRefreshControl.h"
#include "platform/ui/table/TableView.h"
#include "platform/ui/text/WebLinks.h"
#include "platform/ui/tips/MyLabel.h"
#include "platform/ui/tips/MyTips.h"
#include "platform/ui/tips/ScreenHud.h"
#include "platform/ui/view/Button.h"
#include "platform/ui/window/AppShell.h"
#include "platform/ui/window/Screen.h"

#include <chrono>

namespace qzv {

namespace {

constexpr const char* kTimeCell = "MessageCellTime";
constexpr int kText = 1, kImage = 2, kVideo = 3, kLocation = 4, kVoice = 5;

bool sameText(std::string_view a, std::string_view b) { return asciiLower(a) == asciiLower(b); }

std::int64_t nowMs(Application& app) {
  using namespace std::chrono;
  return duration_cast<milliseconds>(app.loop().now().time_since_epoch()).count();
}

MessageModelPtr modelIn(const RouterInfo& info) {
  auto found = info.find(chatevents::messageKey);
  if (found == info.end()) return nullptr;
  const auto* model = std::any_cast<MessageModelPtr>(&found->second);
  return model ? *model : nullptr;
}

}  // namespace

ChatViewController::ChatViewController(Application& app, std::string chatter, bool isGroup)
    : ViewController(app),
      chatter_(std::move(chatter)),
      isGroup_(isGroup),
      conversation_(isGroup_ ? ImConversationId::withGroup(ImGroupId(chatter_))
                             : ImConversationId::withUser(ImUserName(chatter_))) {
  if (ImClient* im = client())
    if (im->openConversation(conversation_)) im->markAllMessagesAsRead(conversation_);
}

ChatViewController::~ChatViewController() {
  if (ImClient* im = client(); im && registered_) {
    im->removeDelegate(*this);
    im->removeDeviceDelegate(*this);
    if (isPlayingAudio_) im->stopPlayingVoice();
  }
  if (table_) {
    table_->setDataSource(nullptr);
    table_->setDelegate(nullptr);
  }
  if (toolBar_) toolBar_->setDelegate({});
  queue_.reset();
}

ImClient* ChatViewController::client() const { return app().find<ImClient>(); }

std::weak_ptr<ChatViewController> ChatViewController::weakSelf() {
  return std::static_pointer_cast<ChatViewController>(shared_from_this());
}

Json ChatViewController::ownRecord() const {
  return app().shared<CurrentUserStore>().read().value_or(Json(nullptr));
}

ChatRowContext ChatViewController::rowContext() const {
  return ChatRowContext{client(), DateContext::of(app()), ownRecord(), userData_};
}

void ChatViewController::hint(const std::string& text) { app().shared<ScreenHud>().showHint(text); }

// ---- set-up and appearance

void ChatViewController::viewDidLoad() {
  std::weak_ptr<ChatViewController> weak = weakSelf();
  View& root = *view();
  root.setBackgroundColor(Color::white(1));
  setExtendsUnderNavigationBar(false);
  navigationItem().setBarHidden(false);
  observe(AppShell::didBecomeActiveNotification, [this](const Notification&) { reloadData(); });
  if (ImClient* im = client()) {
    im->removeDelegate(*this);
    im->addDelegate(*this);
    im->addDeviceDelegate(*this);
    registered_ = true;
  }
  observe("RemoveAllMessages", [this](const Notification& note) {
    const auto* group = std::any_cast<std::string>(&note.object);
    if (dataSource_.empty()) return hint("没有消息！");
    if (isGroup_ && group && *group == chatter_) clearConversation(true);
  });
  observe("ExitGroup", [this](const Notification& note) {
    if (const auto* group = std::any_cast<std::string>(&note.object)) exitGroup(*group);
  });
  observe("insertCallMessage", [this](const Notification& note) {
    if (const auto* message = std::any_cast<ImMessagePtr>(&note.object)) addMessage(*message);
  });
  observe("applicationDidEnterBackground", [this](const Notification&) {
    if (toolBar_) toolBar_->cancelTouchRecord();
    if (ImClient* im = client()) im->cancelRecording();
    markAllRead();
  });
  queue_ = std::make_unique<SerialQueue>(app().loop(), "qzv.chat.messageQueue");
  isScrollToBottom_ = true;
  setupBarButtonItem();

  const Points width = app().shared<Screen>().bounds().width;
  const Points height = app().shared<Screen>().height() - NavigationBar::height;
  root.setFrame(Rect{0, 0, width, height});
  table_ = View::make<TableView>(app());
  table_->setId("chatTable");
  table_->setFrame(Rect{0, 0, width, height - DXMessageToolBar::defaultHeight()});
  // The conduct banner lies over the table's top: the first bubble starts under it.
  table_->setContentInset(EdgeInsets{tipsHeight, 0, 0, 0});
  table_->setBackgroundColor(Color::rgb(243, 243, 242));
  table_->setTableFooterView(View::make<View>());
  table_->setAllowsSelection(false);
  table_->setDataSource(this);
  table_->setDelegate(this);
  table_->addGestureRecognizer(std::make_shared<LongPressGesture>(
      app(),
      [this, weak](GestureRecognizer& gesture) {
        if (weak.lock() && gesture.state() == GestureState::began && gesture.view())
          handleLongPress(gesture.view()->convertToWindow(gesture.location()));
      },
      0.5));
  root.addSubview(table_);
  refresh_ = TableRefreshControl::attach(*table_);
  refresh_->setStartRefreshing([this, weak](TableRefreshControl& control) {
    if (!weak.lock()) return;
    tag_->clear();
    loadMoreMessages();
    control.endRefreshing();
  });

  toolBar_ = View::make<DXMessageToolBar>(
      app(), Rect{0, height - DXMessageToolBar::defaultHeight(), width, DXMessageToolBar::defaultHeight()});
  toolBar_->setId("chatToolBar");
  toolBar_->setBackgroundColor(Color::rgb(247, 247, 247));
  toolBar_->mutableStyle().borderWidth = 0.5;
  toolBar_->mutableStyle().borderColor = Color::rgb(217, 217, 217);
  toolBar_->setDelegate(std::weak_ptr<DXMessageToolBarDelegate>(weak.lock()));
  moreView_ = View::make<DXChatBarMoreView>(Rect{0, DXMessageToolBar::defaultHeight(), width, 80}, isGroup_ ? 1 : 0);
  moreView_->setBackgroundColor(Color::rgb(240, 242, 247));
  toolBar_->setMoreView(moreView_);
  toolBar_->placeIn(root);
  moreView_->setDelegate(std::weak_ptr<DXChatBarMoreViewDelegate>(weak.lock()));

  auto tap = std::make_shared<TapGesture>(app(), [this, weak](GestureRecognizer&) {
    if (weak.lock()) keyBoardHidden();
  });
  tap->setCancelsTouchesInView(false);
  table_->addGestureRecognizer(tap);
  loadMoreMessages();
}

void ChatViewController::viewWillAppear(bool) {
  setShowPicker(false);
  if (isScrollToBottom_)
    scrollViewToBottom(false);
  else
    isScrollToBottom_ = true;
  if (RootBoard* root = RootBoard::of(app())) root->hideTabbar();
  if (myTips_) myTips_->removeFromSuperview();
  myTips_ = MyTips::make(Rect{0, 0, app().shared<Screen>().bounds().width, tipsHeight}, tipsText);
  myTips_->setId("chatTips");
  view()->addSubview(myTips_);
  fadeBanners();
}

void ChatViewController::viewWillDisappear(bool) {
  markAllRead();
  if (ImClient* im = client()) im->setProximityMonitoring(false);
  if (RootBoard* root = RootBoard::of(app())) root->hideTabbar();
}

void ChatViewController::markAllRead() {
  if (ImClient* im = client()) im->markAllMessagesAsRead(conversation_);
}

void ChatViewController::fadeBanners() {
  Animation fade({.duration = seconds(bannerFadeSeconds)});
  if (myLabel_) fade.alpha(myLabel_, 0);
  if (myTips_) fade.alpha(myTips_, 0);
  app().shared<Animator>().run(std::move(fade));
}

void ChatViewController::showBlockedBanner() {
  if (myLabel_) myLabel_->removeFromSuperview();
  const Rect bounds = view()->bounds();
  myLabel_ = MyLabel::make(Rect{0, bounds.height - 320, bounds.width, 20}, textAt(userData_, "user_nick"));
  myLabel_->setId("chatBlocked");
  view()->addSubview(myLabel_);
  fadeBanners();
}

// ---- navigation

void ChatViewController::setupBarButtonItem() {
  std::weak_ptr<ChatViewController> weak = weakSelf();
  auto back = View::make<Button>();
  back->setId("chatBack");
  back->setFrame(Rect{0, 0, 44, 44});
  back->setImage(ImageRef::bundle("backleft2.png"), ControlState::normal);
  back->addAction(ControlEvent::touchUpInside, [this, weak] {
    if (weak.lock()) this->back();
  });
  navigationItem().setButton(BarSide::left, BarButton::custom(back));
  if (!isGroup_) return;
  auto detail = View::make<Button>();
  detail->setId("chatGroupDetail");
  detail->setFrame(Rect{0, 0, 60, 44});
  detail->setImage(ImageRef::bundle("groupDetail.png"), ControlState::normal);
  detail->addAction(ControlEvent::touchUpInside, [this, weak] {
    if (!weak.lock()) return;
    if (detailNew_ == "old") this->back();
    if (detailNew_ == "new") showRoomContact();
  });
  navigationItem().setButton(BarSide::right, BarButton::custom(detail));
}

void ChatViewController::back() {
  if (ImClient* im = client()) {
    for (const ImConversation& held : im->conversations())
      if (held.id == conversation_ && !held.latestMessage) im->removeConversation(conversation_, false);
  }
  if (BoardStack* own = stack()) own->pop(true);
}

void ChatViewController::showRoomContact() {
  if (BoardStack* own = stack()) own->push(openBoard(app(), OpenGroupDetail{userData_, true}), true);
}

void ChatViewController::exitGroup(const std::string& groupId) {
  if (!isGroup_ || groupId != chatter_) return;
  BoardStack* own = stack();
  if (!own) return;
  auto keep = shared_from_this();
  own->popTo(*this, false);
  own->pop(true);
}

// ---- table

int ChatViewController::numberOfRows(TableView&, int) { return static_cast<int>(dataSource_.size()); }

std::shared_ptr<TableViewCell> ChatViewController::cellForRow(TableView& table, IndexPath path) {
  const ChatRow& row = dataSource_.at(static_cast<std::size_t>(path.row));
  if (row.isTime()) {
    auto cell = table.dequeueReusableCell(kTimeCell);
    if (!cell) cell = std::make_shared<EMChatTimeCell>(TableCellStyle::standard, kTimeCell);
    cell->setBackgroundColor(std::nullopt);
    cell->textLabel().setText(row.time);
    return cell;
  }
  ChatSenderResolver::resolveShown(*row.model, ownRecord(), userData_);
  const std::string identifier = EMChatViewBaseCell::cellIdentifierForMessageModel(*row.model);
  auto cell = std::dynamic_pointer_cast<EMChatViewCell>(table.dequeueReusableCell(identifier));
  if (!cell) cell = EMChatViewCell::make(app(), *row.model, identifier);
  cell->setBackgroundColor(std::nullopt);
  cell->setMessageModel(row.model);
  return cell;
}

Points ChatViewController::heightForRow(TableView&, IndexPath path) {
  const ChatRow& row = dataSource_.at(static_cast<std::size_t>(path.row));
  return row.isTime() ? timeRowHeight : EMChatViewCell::heightForMessageModel(app(), *row.model);
}

void ChatViewController::didScroll(TableView&) {
  if (refresh_) refresh_->tableViewDidScroll();
}

void ChatViewController::didEndDragging(TableView&) {
  if (refresh_) refresh_->tableViewDidEndDragging();
}

void ChatViewController::scrollViewToBottom(bool animated) {
  if (!table_) return;
  table_->layoutIfNeeded();
  const Points content = table_->contentSize().height, visible = table_->frame().height;
  if (content > visible) table_->setContentOffset(Point{0, content - visible}, animated);
}

// ---- loading

void ChatViewController::loadMoreMessages() {
  ImClient* im = client();
  if (!im || !queue_) return;
  std::weak_ptr<ChatViewController> weak = weakSelf();
  const std::size_t count = messages_.size() + pageSize;
  const std::int64_t before = nowMs(app()) + 1;
  queue_->async(
      [im, tag = tag_, context = rowContext(), id = conversation_, count, before] {
        // Every load starts its rows with a time row.
        tag->clear();
        Loaded loaded;
        auto answer = im->loadMessagesBefore(id, count, before);
        if (!answer) return loaded;
        loaded.messages = answer.value();
        loaded.rows = ChatRowList::formatMessages(loaded.messages, *tag, context);
        return loaded;
      },
      [weak](Loaded loaded) {
        if (auto self = weak.lock()) self->applyLoad(std::move(loaded));
      });
}

void ChatViewController::applyLoad(Loaded loaded) {
  if (loaded.messages.empty()) return;
  const std::size_t before = messages_.size(), rowsBefore = dataSource_.size();
  messages_ = std::move(loaded.messages);
  dataSource_ = std::move(loaded.rows);
  table_->reloadData();
  // The row that was first stays in view below the new ones; nothing older: no scroll.
  if (dataSource_.size() > rowsBefore)
    table_->scrollToRow(IndexPath{0, static_cast<int>(dataSource_.size() - rowsBefore - 1)},
                        TableScrollPosition::top, false);
  const std::size_t fresh = dataSource_.size() > rowsBefore ? dataSource_.size() - rowsBefore : 0;
  downloadMessageAttachments(std::vector<ChatRow>(dataSource_.begin(), dataSource_.begin() + fresh));
  std::vector<ImMessagePtr> unacked;
  const ImClient* im = client();
  const std::string own = im && im->loginInfo() ? im->loginInfo()->username.text() : std::string();
  const std::size_t newer = messages_.size() > before ? messages_.size() - before : 0;
  for (std::size_t i = 0; i < newer; ++i)
    if (!messages_[i]->isReadAcked && messages_[i]->from.text() != own) unacked.push_back(messages_[i]);
  if (!unacked.empty()) sendHasReadResponseForMessages(std::move(unacked));
}

void ChatViewController::downloadMessageAttachments(const std::vector<ChatRow>& rows) {
  ImClient* im = client();
  if (!im) return;
  std::weak_ptr<ChatViewController> weak = weakSelf();
  auto hinted = std::make_shared<bool>(false);
  for (const ChatRow& row : rows) {
    if (row.isTime() || !row.model->message || row.model->message->bodies.empty()) continue;
    const ImMessagePtr& message = row.model->message;
    const ImMessageBody& body = message->body();
    if ((body.type == ImBodyType::image || body.type == ImBodyType::video) &&
        body.thumbnailDownloadState != ImDownloadState::downloaded) {
      im->fetchThumbnail(message, [weak, hinted](const ImMessagePtr& fetched, const ImFailure& error) {
        auto self = weak.lock();
        if (!self) return;
        if (error) {
          if (!*hinted) self->hint("下载缩略图失败！");
          *hinted = true;
          return;
        }
        self->reloadTableViewDataWithMessage(fetched);
      });
    } else if (body.type == ImBodyType::voice && body.downloadState != ImDownloadState::downloaded) {
      im->fetchAttachment(message, [](const ImMessagePtr&, const ImFailure&) {});
    }
  }
}

void ChatViewController::reloadData() {
  if (!table_) return;
  tag_->clear();
  dataSource_ = ChatRowList::formatMessages(messages_, *tag_, rowContext());
  table_->reloadData();
}

void ChatViewController::reloadTableViewDataWithMessage(const ImMessagePtr& message) {
  if (!message || !queue_ || message->conversation.partner() != conversation_.partner()) return;
  if (!ChatRowList::rowOfMessage(dataSource_, message->id)) return;
  ImClient* im = client();
  if (!im) return;
  std::weak_ptr<ChatViewController> weak = weakSelf();
  queue_->async([im, message] { return MessageModelManager::modelWithMessage(*im, message); },
                [weak, id = message->id](MessageModelPtr model) {
                  auto self = weak.lock();
                  if (!self) return;
                  auto row = ChatRowList::rowOfMessage(self->dataSource_, id);
                  if (!row) return;
                  self->dataSource_[*row].model = std::move(model);
                  self->table_->reloadRows({IndexPath{0, static_cast<int>(*row)}});
                });
}

void ChatViewController::addMessage(const ImMessagePtr& message) {
  if (!message || message->isGroup() != isGroup_) return;
  if (!isGroup_ && blackUser_ == "black" && isViewLoaded()) showBlockedBanner();
  // Who the message belongs to is the client's filing, never the extension.
  if (!sameText(message->conversation.partner(), chatter_)) return;
  for (const ImMessagePtr& held : messages_)
    if (held->id == message->id) return;
  messages_.push_back(message);
  if (!queue_) return;
  std::weak_ptr<ChatViewController> weak = weakSelf();
  queue_->async([message, tag = tag_, context = rowContext()] { return ChatRowList::formatMessage(message, *tag, context); },
                [weak, id = message->id](std::vector<ChatRow> rows) {
                  auto self = weak.lock();
                  // A load that ran meanwhile may show it already.
                  if (!self || ChatRowList::rowOfMessage(self->dataSource_, id)) return;
                  self->appendRows(std::move(rows));
                });
}

void ChatViewController::appendRows(std::vector<ChatRow> rows) {
  for (ChatRow& row : rows) dataSource_.push_back(std::move(row));
  table_->reloadData();
  scrollViewToBottom(true);
}

void ChatViewController::sendHasReadResponseForMessages(std::vector<ImMessagePtr> messages) {
  ImClient* im = client();
  if (!im || !queue_) return;
  queue_->async([im, messages = std::move(messages)] {
    for (const ImMessagePtr& message : messages) im->sendReadAck(message);
  });
}

void ChatViewController::removeAllMessages() {
  if (dataSource_.empty()) return hint("没有消息！");
  auto alert = AlertDialog::make(app(), "提示", "是否删除", "取消", {"确定"});
  alert->setDelegate(std::weak_ptr<AlertDialogDelegate>(weakSelf().lock()));
  alert->show();
}

void ChatViewController::alertViewClickedButtonAtIndex(AlertDialog&, int buttonIndex) {
  if (buttonIndex == 1) clearConversation(false);
}

void ChatViewController::clearConversation(bool withHint) {
  if (ImClient* im = client()) im->removeAllMessages(conversation_);
  messages_.clear();
  tag_->clear();
  dataSource_.clear();
  if (table_) table_->reloadData();
  if (withHint) hint("没有消息！");
}

// ---- reports of the instant-messaging client

void ChatViewController::didReceiveMessage(const ImMessagePtr& message) {
  addMessage(message);
  if (message && message->conversation == conversation_) sendHasReadResponseForMessages({message});
}

void ChatViewController::didSendMessage(const ImMessagePtr& message, const ImFailure&) {
  if (!message) return;
  auto row = ChatRowList::rowOfMessage(dataSource_, message->id);
  if (!row) return;
  if (const ImMessagePtr& shown = dataSource_[*row].model->message) shown->deliveryState = message->deliveryState;
  table_->reloadData();
}

void ChatViewController::didFailToSendMessage(const ImConversationId& conversation, const ImError& error) {
  if (!sameText(conversation.partner(), chatter_)) return;
  auto row = ChatRowList::rowOfMessage(dataSource_, ImMessageId(error.messageId));
  if (!row || !dataSource_[*row].model->message) return;
  ImMessagePtr shown = dataSource_[*row].model->message;
  shown->deliveryState = ImDeliveryState::failed;
  reloadTableViewDataWithMessage(shown);
}

void ChatViewController::didReceiveReadReceipt(const ImReadReceipt& receipt) {
  auto row = ChatRowList::rowOfMessage(dataSource_, receipt.messageId);
  if (!row) return;
  if (const ImMessagePtr& shown = dataSource_[*row].model->message) shown->isReadAcked = true;
  table_->reloadData();
}

void ChatViewController::didChangeAttachmentState(const ImMessagePtr& message, const ImFailure& error) {
  if (error || !message || message->bodies.empty()) return;
  const ImMessageBody& body = message->body();
  const bool picture = (body.type == ImBodyType::image || body.type == ImBodyType::video) &&
                       body.thumbnailDownloadState == ImDownloadState::downloaded;
  const bool voice = body.type == ImBodyType::voice && body.downloadState == ImDownloadState::downloaded;
  if (picture || voice) reloadTableViewDataWithMessage(message);
}

void ChatViewController::didReceiveOfflineMessages(const std::vector<ImMessagePtr>&) { loadMoreMessages(); }

void ChatViewController::didLeaveGroup(const ImGroup& group, ImGroupLeaveReason, const ImFailure&) {
  if (!isGroup_ || group.groupId.text() != chatter_) return;
  BoardStack* own = stack();
  if (!own) return;
  auto keep = shared_from_this();
  own->popTo(*this, false);
  own->pop(false);
}

void ChatViewController::didUpdateGroupInfo(const ImResult<ImGroup>& group) {
  if (!group || !isGroup_ || group.value().groupId.text() != chatter_) return;
  navigationItem().setTitle(group.value().subject);
}

void ChatViewController::didChangeProximity(bool isNear) {
  ImClient* im = client();
  if (!im) return;
  if (isNear) {
    im->setAudioRoute(ImAudioRoute::earpiece);
    return;
  }
  im->setAudioRoute(ImAudioRoute::speaker);
  if (!isPlayingAudio_) im->setProximityMonitoring(false);
}

void ChatViewController::didInterruptRecording() {
  if (toolBar_) toolBar_->cancelTouchRecord();
  if (ImClient* im = client()) im->cancelRecording();
  markAllRead();
  stopAudioPlaying();
}

void ChatViewController::stopAudioPlaying() {
  if (ImClient* im = client()) im->stopPlayingVoice();
  MessageModelPtr stopped = app().shared<MessageReadManager>().stopMessageAudioModel();
  if (!stopped || !stopped->message) return;
  if (auto row = ChatRowList::rowOfMessage(dataSource_, stopped->messageId()))
    table_->reloadRows({IndexPath{0, static_cast<int>(*row)}});
}

// ---- sending

void ChatViewController::sendWithExtension(const std::function<ImMessagePtr(const Json& ext)>& send) {
  const Json own = ownRecord();
  const Json ext = isGroup_ ? ChatExtension::group(userData_, own) : ChatExtension::oneToOne(own, userData_);
  if (ImMessagePtr message = send(ext)) addMessage(message);
}

void ChatViewController::sendTextMessage(const std::string& text) {
  sendWithExtension([&](const Json& ext) {
    return ChatSendHelper::sendTextMessageWithString(app(), text, conversation_.partner(), isGroup_, false, ext);
  });
}

void ChatViewController::sendImageMessage(const std::filesystem::path& picture) {
  sendWithExtension([&](const Json& ext) {
    return ChatSendHelper::sendImageMessageWithImage(app(), picture, conversation_.partner(), isGroup_, false, ext);
  });
}

void ChatViewController::sendAudioMessage(const ImVoice& voice) {
  sendWithExtension([&](const Json& ext) {
    return ChatSendHelper::sendVoice(app(), voice, conversation_.partner(), isGroup_, false, ext);
  });
}

void ChatViewController::sendVideoMessage(const std::filesystem::path& movie) {
  sendWithExtension([&](const Json& ext) {
    return ChatSendHelper::sendVideo(app(), movie, conversation_.partner(), isGroup_, false, ext);
  });
}

void ChatViewController::sendLocationLatitude(double latitude, double longitude, const std::string& address) {
  sendWithExtension([&](const Json& ext) {
    return ChatSendHelper::sendLocationLatitude(app(), latitude, longitude, address, conversation_.partner(),
                                                isGroup_, false, ext);
  });
}

void ChatViewController::sendPickedMovie(const std::filesystem::path& movie) {
  std::weak_ptr<ChatViewController> weak = weakSelf();
  Mpeg4Converter::convert2Mp4(app(), movie, [weak, movie](std::optional<std::filesystem::path> converted) {
    auto self = weak.lock();
    if (!self) return;
    if (!converted) return self->hint("视频失败");
    std::error_code ignored;
    std::filesystem::remove(movie, ignored);
    self->sendVideoMessage(*converted);
  });
}

void ChatViewController::resend(const MessageModelPtr& model) {
  if (!model || !model->message) return;
  const ImDeliveryState state = model->message->deliveryState;
  // A message still on its way is never sent twice.
  if (state == ImDeliveryState::pending || state == ImDeliveryState::delivering) return;
  if (auto row = ChatRowList::rowOfMessage(dataSource_, model->messageId()))
    table_->reloadRows({IndexPath{0, static_cast<int>(*row)}});
  if (ImClient* im = client()) im->resendMessage(model->message);
}

// ---- router events

bool ChatViewController::routerEvent(const std::string& name, const RouterInfo& info) {
  if (name == chatevents::resendTap) {
    auto found = info.find(chatevents::resendCellKey);
    if (found == info.end()) return true;
    if (const auto* cell = std::any_cast<EMChatViewCell*>(&found->second); cell && *cell)
      resend((*cell)->messageModel());
    return true;
  }
  if (name == chatevents::textUrlTap) {
    auto found = info.find(chatevents::urlKey);
    if (found != info.end())
      if (const auto* url = std::any_cast<std::string>(&found->second)) chatTextCellUrlPressed(*url);
    return true;
  }
  MessageModelPtr model = modelIn(info);
  if (name == chatevents::audioBubbleTap) chatAudioCellBubblePressed(model);
  else if (name == chatevents::imageBubbleTap) chatImageCellBubblePressed(model);
  else if (name == chatevents::locationBubbleTap) chatLocationCellBubblePressed(model);
  else if (name == chatevents::videoTap) chatVideoCellPressed(model);
  else if (name == chatevents::headImageTap) chatHeadImagePressed(model);
  return true;
}

void ChatViewController::chatTextCellUrlPressed(const std::string& url) {
  if (!ChatWebBoard_iPhone::canOpen(url)) return;
  auto web = Board::make<ChatWebBoard_iPhone>(app());
  web->setUrl(url);
  present(BoardStack::make(app(), web), true);
}

void ChatViewController::chatAudioCellBubblePressed(const MessageModelPtr& model) {
  ImClient* im = client();
  if (!model || !model->message || model->message->bodies.empty() || !im) return;
  const ImMessageBody& body = model->message->body();
  if (body.downloadState == ImDownloadState::failed) {
    hint("下载语音");
    im->fetchAttachment(model->message, [](const ImMessagePtr&, const ImFailure&) {});
    return;
  }
  if (body.downloadState == ImDownloadState::downloading) return hint("下载语音");
  if (model->type != kVoice) return;
  std::weak_ptr<ChatViewController> weak = weakSelf();
  MessageReadManager& reader = app().shared<MessageReadManager>();
  const bool start = reader.prepareMessageAudioModel(model, [weak](const MessageModelPtr&, const MessageModelPtr&) {
    if (auto self = weak.lock()) self->table_->reloadData();
  });
  if (!start) {
    isPlayingAudio_ = false;
    return;
  }
  isPlayingAudio_ = true;
  im->setProximityMonitoring(true);
  im->playVoice(model->chatVoice.localPath.empty() ? body.voice() : model->chatVoice, [weak](const ImFailure&) {
    auto self = weak.lock();
    if (!self) return;
    self->app().shared<MessageReadManager>().stopMessageAudioModel();
    self->table_->reloadData();
    self->isPlayingAudio_ = false;
    if (ImClient* client = self->client()) client->setProximityMonitoring(false);
  });
}

void ChatViewController::fetchMissingThumbnail(const MessageModelPtr& model) {
  ImClient* im = client();
  if (!im) return;
  std::weak_ptr<ChatViewController> weak = weakSelf();
  im->fetchThumbnail(model->message, [weak](const ImMessagePtr& message, const ImFailure& error) {
    auto self = weak.lock();
    if (!self) return;
    if (error) return self->hint("缩略图失败");
    self->reloadTableViewDataWithMessage(message);
  });
}

void ChatViewController::chatImageCellBubblePressed(const MessageModelPtr& model) {
  ImClient* im = client();
  if (!model || !model->message || model->message->bodies.empty() || !im) return;
  const ImMessageBody& body = model->message->body();
  if (body.thumbnailDownloadState != ImDownloadState::downloaded) return fetchMissingThumbnail(model);
  if (model->type != kImage) return;
  if (body.downloadState == ImDownloadState::downloaded && !body.localPath.empty()) return showSlidePhoto(body.localPath);
  ScreenHud& huds = app().shared<ScreenHud>();
  huds.showHudInView(*this, *view(), "下载图片");
  std::weak_ptr<ChatViewController> weak = weakSelf();
  im->fetchAttachment(model->message, [weak](const ImMessagePtr& message, const ImFailure& error) {
    auto self = weak.lock();
    if (!self) return;
    self->app().shared<ScreenHud>().hideHud(*self);
    if (error || !message || message->bodies.empty() || message->body().localPath.empty())
      return self->hint("图片失败");
    self->showSlidePhoto(message->body().localPath);
  });
}

void ChatViewController::showSlidePhoto(const std::filesystem::path& picture) {
  if (!ImageDecoder::decodeFile(picture)) {
    app().log().info("chat picture cannot be read");
    return;
  }
  isScrollToBottom_ = false;
  auto slides = Board::make<ChatPhotoSlideBoard_iPhone>(app());
  slides->setGoods(Json::array({Json{{"img_url", picture.string()}}}));
  slides->setNavTitle("");
  slides->setIndex(0);
  present(slides, true);
}

void ChatViewController::withDownloadedVideo(const MessageModelPtr& model,
                                            std::function<void(const std::filesystem::path&)> use) {
  ImClient* im = client();
  if (!model || !model->message || model->message->bodies.empty() || !im) return;
  const ImMessageBody& body = model->message->body();
  if (body.downloadState == ImDownloadState::downloaded && !body.localPath.empty()) return use(body.localPath);
  app().shared<ScreenHud>().showHudInView(*this, *view(), "下载视频");
  std::weak_ptr<ChatViewController> weak = weakSelf();
  im->fetchAttachment(model->message, [weak, use](const ImMessagePtr& message, const ImFailure& error) {
    auto self = weak.lock();
    if (!self) return;
    self->app().shared<ScreenHud>().hideHud(*self);
    if (error) return self->hint("视频失败");
    if (message && !message->bodies.empty() && !message->body().localPath.empty()) use(message->body().localPath);
  });
}

void ChatViewController::chatVideoCellPressed(const MessageModelPtr& model) {
  if (!model || !model->message || model->message->bodies.empty()) return;
  if (model->message->body().thumbnailDownloadState != ImDownloadState::downloaded && model->type == kVideo &&
      model->message->body().downloadState != ImDownloadState::downloaded)
    return fetchMissingThumbnail(model);
  std::weak_ptr<ChatViewController> weak = weakSelf();
  withDownloadedVideo(model, [weak](const std::filesystem::path& movie) {
    if (auto self = weak.lock()) self->playVideoWithVideoPath(movie);
  });
}

void ChatViewController::playVideoWithVideoPath(const std::filesystem::path& movie) {
  MoviePlayback* playback = app().find<MoviePlayback>();
  MoviePlayerPresenter* presenter = app().find<MoviePlayerPresenter>();
  if (!playback || !presenter) return;
  isScrollToBottom_ = false;
  std::shared_ptr<MoviePlayer> player = playback->makePlayer(movie.string());
  if (!player) return;
  player->prepareToPlay();
  presenter->present(player);
}

void ChatViewController::chatLocationCellBubblePressed(const MessageModelPtr& model) {
  if (!model) return;
  isScrollToBottom_ = false;
  if (BoardStack* own = stack())
    own->push(std::make_shared<LocationViewController>(app(), Coordinate{model->latitude, model->longitude}), true);
}

void ChatViewController::chatHeadImagePressed(const MessageModelPtr& model) {
  if (!model) return;
  auto uid = ChatHeadTarget::memberId(*model, ownRecord(), userData_, isGroup_);
  if (!uid) return;
  if (BoardStack* own = stack()) own->push(openBoard(app(), OpenMemberPage{*uid}), true);
}

// ---- the row menu

void ChatViewController::handleLongPress(Point inWindow) {
  if (dataSource_.empty() || !table_) return;
  for (TableViewCell* cell : table_->visibleCells())
    if (cell->frameInWindow().contains(inWindow))
      if (auto path = table_->indexPathForCell(*cell)) return showMenuForRow(static_cast<std::size_t>(path->row));
}

void ChatViewController::showMenuForRow(std::size_t row) {
  if (row >= dataSource_.size() || dataSource_[row].isTime()) return;
  menuIndex_ = row;
  std::weak_ptr<ChatViewController> weak = weakSelf();
  auto item = [weak](std::string title, void (ChatViewController::*action)()) {
    return EditMenuItem{std::move(title), [weak, action] {
                          if (auto self = weak.lock()) ((*self).*action)();
                        }};
  };
  std::vector<EditMenuItem> items;
  const int type = dataSource_[row].model->type;
  if (type == kText) items = {item("复制", &ChatViewController::copyMenuAction), item("删除", &ChatViewController::deleteMenuAction)};
  else if (type == kVideo) items = {item("删除", &ChatViewController::deleteMenuAction), item("保存", &ChatViewController::saveMenuAction)};
  else items = {item("删除", &ChatViewController::deleteMenuAction)};
  app().shared<EditMenu>().setItems(std::move(items));
  Rect target;
  if (TableViewCell* cell = table_ ? table_->cellForRow(IndexPath{0, static_cast<int>(row)}) : nullptr) {
    cell->becomeFirstResponder();
    auto* chatCell = dynamic_cast<EMChatViewCell*>(cell);
    target = chatCell && chatCell->bubbleView() ? chatCell->bubbleView()->frameInWindow() : cell->frameInWindow();
  }
  EditMenuBar::show(app(), target);
}

void ChatViewController::copyMenuAction() {
  if (menuIndex_ && *menuIndex_ < dataSource_.size() && !dataSource_[*menuIndex_].isTime())
    if (Pasteboard* board = app().find<Pasteboard>()) board->setString(dataSource_[*menuIndex_].model->content);
  menuIndex_.reset();
}

void ChatViewController::deleteMenuAction() {
  std::optional<std::size_t> index = menuIndex_;
  menuIndex_.reset();
  if (!index || *index >= dataSource_.size() || dataSource_[*index].isTime()) return;
  const ImMessagePtr message = dataSource_[*index].model->message;
  if (message) {
    if (ImClient* im = client()) im->removeMessage(conversation_, message->id);
    std::erase(messages_, message);
  }
  std::vector<std::size_t> gone = ChatRowList::rowsToDelete(dataSource_, *index);
  std::vector<IndexPath> paths;
  for (auto it = gone.rbegin(); it != gone.rend(); ++it) {
    dataSource_.erase(dataSource_.begin() + static_cast<std::ptrdiff_t>(*it));
    paths.push_back(IndexPath{0, static_cast<int>(*it)});
  }
  table_->deleteRows(paths);
}

void ChatViewController::saveMenuAction() {
  std::optional<std::size_t> index = menuIndex_;
  menuIndex_.reset();
  if (!index || *index >= dataSource_.size() || dataSource_[*index].isTime()) return;
  std::weak_ptr<ChatViewController> weak = weakSelf();
  withDownloadedVideo(dataSource_[*index].model, [weak](const std::filesystem::path& movie) {
    auto self = weak.lock();
    PhotoLibrary* library = self ? self->app().find<PhotoLibrary>() : nullptr;
    if (!library) return;
    library->saveVideo(movie, [weak](DeviceResult<std::filesystem::path> saved) {
      if (auto self = weak.lock()) self->app().log().info(saved ? "chat video saved" : "chat video not saved");
    });
  });
}

// ---- the input bar

void ChatViewController::keyBoardHidden() {
  if (toolBar_) toolBar_->endEditing();
}

void ChatViewController::didChangeFrameToHeight(double height) {
  if (!table_) return;
  const Rect frame = table_->frame();
  const Rect above{frame.x, 0, frame.width, view()->bounds().height - height};
  std::weak_ptr<ChatViewController> weak = weakSelf();
  app().shared<Animator>().run(Animation({.duration = seconds(0.3)}).frame(table_, above).onComplete([weak](bool) {
    if (auto self = weak.lock()) self->scrollViewToBottom(false);
  }));
}

void ChatViewController::inputTextViewWillBeginEditing(TextView&) { app().shared<EditMenu>().setItems({}); }

void ChatViewController::didSendText(const std::string& text) {
  if (!text.empty()) sendTextMessage(text);
}

bool ChatViewController::canRecord() {
  AudioSession* session = app().find<AudioSession>();
  if (!session) return false;
  // The prompt may answer later, after this frame (or the board) is gone:
  // the answer lives in shared storage and reaches it only while the board lives.
  auto answer = std::make_shared<std::optional<bool>>();
  session->requestRecordPermission([answer, weak = weakSelf()](bool granted) {
    if (weak.lock()) *answer = granted;
  });
  // A prompt still open is no permission yet.
  return answer->value_or(false);
}

void ChatViewController::didStartRecordingVoiceAction(DXRecordView& overlay) {
  if (!canRecord()) return;
  overlay.setCenter(view()->bounds().center());
  view()->addSubview(overlay.shared());
  if (ImClient* im = client())
    if (auto failed = im->startRecording()) app().log().debug("recording did not start: " + failed->description);
}

void ChatViewController::didCancelRecordingVoiceAction(DXRecordView&) {
  if (ImClient* im = client()) im->cancelRecording();
}

void ChatViewController::didFinishRecoingVoiceAction(DXRecordView&) {
  ImClient* im = client();
  if (!im) return;
  std::weak_ptr<ChatViewController> weak = weakSelf();
  im->stopRecording([weak](const ImResult<ImVoice>& recorded) {
    auto self = weak.lock();
    if (!self) return;
    if (recorded) return self->sendAudioMessage(recorded.value());
    if (recorded.error().code == ImErrorCode::recordingNotStarted)
      self->app().shared<ScreenHud>().showHint("记录尚未开始", -40);
    else
      self->hint("录音时间太短");
  });
}

// ---- the more panel

void ChatViewController::setShowPicker(bool shown) { app().shared<SettingsStore>().setPlain("isShowPicker", Json(shown)); }

void ChatViewController::presentPicker(MediaSource source, bool images, bool movies) {
  setShowPicker(true);
  keyBoardHidden();
  PhotoLibrary* library = app().find<PhotoLibrary>();
  if (!library) return;
  std::weak_ptr<ChatViewController> weak = weakSelf();
  PickOptions options;
  options.source = source;
  options.images = images;
  options.movies = movies;
  library->pick(options, [weak](PickResult result) {
    auto self = weak.lock();
    if (!self) return;
    self->setShowPicker(false);
    if (result.status != PickResult::Status::picked || result.items.empty()) return;
    const PickedMedia& picked = result.items.front();
    if (picked.kind == MediaKind::movie)
      self->sendPickedMovie(picked.movieFile.empty() ? picked.sourceFile : picked.movieFile);
    else
      self->sendImageMessage(picked.sourceFile);
  });
}

void ChatViewController::moreViewTakePicAction(DXChatBarMoreView&) { presentPicker(MediaSource::camera, true, false); }

void ChatViewController::moreViewPhotoAction(DXChatBarMoreView&) {
  presentPicker(MediaSource::savedPhotosAlbum, true, true);
}

void ChatViewController::moreViewVideoAction(DXChatBarMoreView&) { presentPicker(MediaSource::camera, false, true); }

void ChatViewController::moreViewLocationAction(DXChatBarMoreView&) {
  keyBoardHidden();
  auto picker = std::make_shared<LocationViewController>(app());
  picker->setDelegate(std::weak_ptr<LocationViewDelegate>(weakSelf().lock()));
  if (BoardStack* own = stack()) own->push(picker, true);
}

void ChatViewController::moreViewAudioCallAction(DXChatBarMoreView&) {
  app().notifications().post("callOutWithChatter", chatter_);
}

void ChatViewController::moreGiftAction(DXChatBarMoreView&) {
  auto gifts = Board::make<ChatGiftBoard_iPhone>(app());
  gifts->setUserTitle(navigationItem().title());
  gifts->setIsChatGroup(isGroup_);
  gifts->setChatter(chatter_);
  gifts->setPresentationStyle(PresentationStyle::overCurrentContext);
  present(gifts, true);
}

}  // namespace qzv
