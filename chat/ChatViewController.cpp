/*
 * Sets up the conversation screen and feeds its table. The constructor opens the conversation;
 * viewDidLoad subscribes to notifications and client reports, builds the queue, table and input
 * bar, and ends by asking for the first messages; the destructor undoes the client registration.
 * The table reads its rows from dataSource_, and senders are resolved again whenever a cell is
 * requested. Gesture and button callbacks lock a weak pointer before they touch the screen.
 */
#include "chat/ChatViewController.h"

#include "accounts/CurrentUserStore.h"
#include "chat/ChatSenderResolver.h"
#include "chat/DXChatBarMoreView.h"
#include "chat/DXMessageToolBar.h"
#include "chat/EMChatTimeCell.h"
#include "chat/EMChatViewCell.h"
#include "common/BoardOpening.h"
#include "common/OpenGroupDetail.h"
#include "platform/core/Application.h"
#include "platform/im/ImClient.h"
#include "platform/ui/animation/Animation.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/board/NavigationBar.h"
#include "platform/ui/board/RootBoard.h"
#include "platform/ui/gesture/LongPressGesture.h"
#include "platform/ui/gesture/TapGesture.h"
#include "platform/ui/table/TableRefreshControl.h"
#include "platform/ui/table/TableView.h"
#include "platform/ui/tips/MyLabel.h"
#include "platform/ui/tips/MyTips.h"
#include "platform/ui/tips/ScreenHud.h"
#include "platform/ui/view/Button.h"
#include "platform/ui/window/AppShell.h"
#include "platform/ui/window/Screen.h"

namespace qzv {

namespace {

constexpr const char* kTimeCell = "MessageCellTime";

}  // namespace

ChatViewController::ChatViewController(Application& app, std::string chatter, bool isGroup)
    : ViewController(app),
      chatter_(std::move(chatter)),
      isGroup_(isGroup),
      conversation_(isGroup_ ? ImConversationId::withGroup(ImGroupId(chatter_))
                             : ImConversationId::withUser(ImUserName(chatter_))) {
  // Messages are marked read only after the conversation could be opened; with no client the
  // screen still comes up.
  if (ImClient* im = client())
    if (im->openConversation(conversation_)) im->markAllMessagesAsRead(conversation_);
}

ChatViewController::~ChatViewController() {
  // The flag is set in viewDidLoad, so a screen whose view never loaded has nothing to take back.
  if (ImClient* im = client(); im && registered_) {
    im->removeDelegate(*this);
    im->removeDeviceDelegate(*this);
    if (isPlayingAudio_) im->stopPlayingVoice();
  }
  if (table_) {
    // The table got plain pointers to this screen and is shared, so another holder could keep it
    // longer than the screen lives.
    table_->setDataSource(nullptr);
    table_->setDelegate(nullptr);
  }
  if (toolBar_) toolBar_->setDelegate({});
  // Dropped by hand while the other members still exist; by declaration order the queue would
  // otherwise go after the table and the bars.
  queue_.reset();
}

ImClient* ChatViewController::client() const { return app().find<ImClient>(); }

// Needs the screen to be held by a shared_ptr already, so it cannot be used in the constructor.
std::weak_ptr<ChatViewController> ChatViewController::weakSelf() {
  return std::static_pointer_cast<ChatViewController>(shared_from_this());
}

Json ChatViewController::ownRecord() const {
  return app().shared<CurrentUserStore>().read().value_or(Json(nullptr));
}

ChatRowContext ChatViewController::rowContext() const {
  // The context holds its own copies of both records, so a later setUserData does not alter a
  // context already taken.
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
    // Removing first keeps the screen from being listed twice as a delegate.
    im->removeDelegate(*this);
    im->addDelegate(*this);
    im->addDeviceDelegate(*this);
    registered_ = true;
  }
  observe("RemoveAllMessages", [this](const Notification& note) {
    // The pointer form of any_cast gives null for another type instead of throwing, so a
    // notification without a string clears nothing.
    const auto* group = std::any_cast<std::string>(&note.object);
    if (dataSource_.empty()) return hint("没有消息！");
    if (isGroup_ && group && *group == chatter_) clearConversation(true);
  });
  observe("ExitGroup", [this](const Notification& note) {
    if (const auto* group = std::any_cast<std::string>(&note.object)) exitGroup(*group);
  });
  observe("insertCallMessage", [this](const Notification& note) {
    // The message may belong to another conversation; addMessage sorts that out.
    if (const auto* message = std::any_cast<ImMessagePtr>(&note.object)) addMessage(*message);
  });
  observe("applicationDidEnterBackground", [this](const Notification&) {
    // The bar and the client are told separately: one drops the touch in progress, the other the
    // recording itself.
    if (toolBar_) toolBar_->cancelTouchRecord();
    if (ImClient* im = client()) im->cancelRecording();
    markAllRead();
  });
  // Must exist before loadMoreMessages at the end of this method, because rows are built on it.
  queue_ = std::make_unique<SerialQueue>(app().loop(), "qzv.chat.messageQueue");
  isScrollToBottom_ = true;
  setupBarButtonItem();

  const Points width = app().shared<Screen>().bounds().width;
  // The screen does not extend under the navigation bar, so the bar's height is taken off before
  // the table and input bar share the rest.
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
        // Acting on the began state alone handles a press once, however long the finger stays. The
        // point is converted because handleLongPress expects window coordinates.
        if (weak.lock() && gesture.state() == GestureState::began && gesture.view())
          handleLongPress(gesture.view()->convertToWindow(gesture.location()));
      },
      0.5));
  root.addSubview(table_);
  refresh_ = TableRefreshControl::attach(*table_);
  refresh_->setStartRefreshing([this, weak](TableRefreshControl& control) {
    if (!weak.lock()) return;
    // With no tag kept, the first message of the older batch gets a time row whatever its distance
    // from the last one shown.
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
  // Passed as a weak pointer, so the bar does not keep the screen alive.
  toolBar_->setDelegate(std::weak_ptr<DXMessageToolBarDelegate>(weak.lock()));
  moreView_ = View::make<DXChatBarMoreView>(Rect{0, DXMessageToolBar::defaultHeight(), width, 80}, isGroup_ ? 1 : 0);
  moreView_->setBackgroundColor(Color::rgb(240, 242, 247));
  toolBar_->setMoreView(moreView_);
  toolBar_->placeIn(root);
  moreView_->setDelegate(std::weak_ptr<DXChatBarMoreViewDelegate>(weak.lock()));

  auto tap = std::make_shared<TapGesture>(app(), [this, weak](GestureRecognizer&) {
    if (weak.lock()) keyBoardHidden();
  });
  // Lets touches go on to the rows, so that a tap on a bubble still works while the same tap hides
  // the keyboard.
  tap->setCancelsTouchesInView(false);
  table_->addGestureRecognizer(tap);
  loadMoreMessages();
}

void ChatViewController::viewWillAppear(bool) {
  setShowPicker(false);
  // A false flag skips the scroll for one appearance and is then set back, so code that wants to
  // keep the position must clear it each time.
  if (isScrollToBottom_)
    scrollViewToBottom(false);
  else
    isScrollToBottom_ = true;
  if (RootBoard* root = RootBoard::of(app())) root->hideTabbar();
  // The previous banner has faded to alpha 0, so a new one is made for every appearance.
  if (myTips_) myTips_->removeFromSuperview();
  myTips_ = MyTips::make(Rect{0, 0, app().shared<Screen>().bounds().width, tipsHeight}, tipsText);
  myTips_->setId("chatTips");
  view()->addSubview(myTips_);
  fadeBanners();
}

void ChatViewController::viewWillDisappear(bool) {
  // Covers messages that came in while the screen was showing.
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
  // A second call replaces the banner instead of stacking another on top.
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
  // A one-to-one chat has no detail button and stops here.
  if (!isGroup_) return;
  auto detail = View::make<Button>();
  detail->setId("chatGroupDetail");
  detail->setFrame(Rect{0, 0, 60, 44});
  detail->setImage(ImageRef::bundle("groupDetail.png"), ControlState::normal);
  detail->addAction(ControlEvent::touchUpInside, [this, weak] {
    if (!weak.lock()) return;
    // With "old" the group's page lies below this screen, so going back reaches it; "new" has to
    // push it. Any other mark, including the empty default, does nothing.
    if (detailNew_ == "old") this->back();
    if (detailNew_ == "new") showRoomContact();
  });
  navigationItem().setButton(BarSide::right, BarButton::custom(detail));
}

void ChatViewController::back() {
  if (ImClient* im = client()) {
    // The constructor may have created this conversation. If no message was ever written, it is
    // removed so that no empty entry stays in the client's list.
    for (const ImConversation& held : im->conversations())
      if (held.id == conversation_ && !held.latestMessage) im->removeConversation(conversation_, false);
  }
  // Comes last because the stack owns the screen, and popping may release it.
  if (BoardStack* own = stack()) own->pop(true);
}

void ChatViewController::showRoomContact() {
  if (BoardStack* own = stack()) own->push(openBoard(app(), OpenGroupDetail{userData_, true}), true);
}

void ChatViewController::exitGroup(const std::string& groupId) {
  // The notification can concern any group, so a one-to-one chat or another group's screen ignores
  // it.
  if (!isGroup_ || groupId != chatter_) return;
  BoardStack* own = stack();
  if (!own) return;
  // Holds the screen until the method ends, since the pops below can give up the stack's
  // ownership.
  auto keep = shared_from_this();
  // Clears what lies above first: list, chat, detail becomes list, chat without animation, and the
  // next pop leaves list.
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
  // Done for each request, so a changed own or chat record shows up without rebuilding the rows.
  // It has to precede setMessageModel, which hands the model to the cell.
  ChatSenderResolver::resolveShown(*row.model, ownRecord(), userData_);
  const std::string identifier = EMChatViewBaseCell::cellIdentifierForMessageModel(*row.model);
  // A cell is reused under the identifier derived from the model; if none is waiting, or it has
  // another type, the cast gives null and a new one is made.
  auto cell = std::dynamic_pointer_cast<EMChatViewCell>(table.dequeueReusableCell(identifier));
  if (!cell) cell = EMChatViewCell::make(app(), *row.model, identifier);
  cell->setBackgroundColor(std::nullopt);
  cell->setMessageModel(row.model);
  return cell;
}

Points ChatViewController::heightForRow(TableView&, IndexPath path) {
  const ChatRow& row = dataSource_.at(static_cast<std::size_t>(path.row));
  // Splits time and message rows by the same test as cellForRow; the two must agree or heights
  // will not fit their cells.
  return row.isTime() ? timeRowHeight : EMChatViewCell::heightForMessageModel(app(), *row.model);
}

void ChatViewController::didScroll(TableView&) {
  // The table gets its delegate before the refresh control is attached, so a scroll report may
  // arrive while this is still null.
  if (refresh_) refresh_->tableViewDidScroll();
}

void ChatViewController::didEndDragging(TableView&) {
  if (refresh_) refresh_->tableViewDidEndDragging();
}

void ChatViewController::scrollViewToBottom(bool animated) {
  if (!table_) return;
  // Rows may have changed since the last layout; without this the content height below could be
  // out of date.
  table_->layoutIfNeeded();
  const Points content = table_->contentSize().height, visible = table_->frame().height;
  // Content 900 high in a table of 500 gives offset 400. Shorter content is left where it is, as
  // the offset would be negative.
  if (content > visible) table_->setContentOffset(Point{0, content - visible}, animated);
}

}  // namespace qzv
