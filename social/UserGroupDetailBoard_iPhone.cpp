/*
 * Shows one group and offers what the signed-in member's role allows: joining, chatting, settings.
 * groupDetail_ is what the opener passed and serves to ask for the group; userGroup_ is the record
 * received, which drives the bar, the list and the actions. didAppear fetches while the shared
 * loaded flag is false, takeRecord accepts the reply and showRecord redraws. A join, direct or
 * after the fee alert and the wallet reading, comes back through memberAdded, which asks for the
 * record again.
 */
#include "social/UserGroupDetailBoard_iPhone.h"

#include "accounts/CurrentUserStore.h"
#include "common/BoardOpening.h"
#include "common/OpenConversation.h"
#include "common/OpenMemberPage.h"
#include "common/OpenPhotoViewer.h"
#include "common/PageLook.h"
#include "payment/PocketController.h"
#include "payment/PocketModel.h"
#include "platform/api/ApiMessage.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/cell/CellClasses.h"
#include "platform/ui/dialog/AlertDialog.h"
#include "platform/ui/list/ListView.h"
#include "platform/ui/signal/ViewSignal.h"
#include "platform/ui/tips/ToastCenter.h"
#include "social/FindController.h"
#include "social/FindModel.h"
#include "social/GroupAddBoard_iPhone.h"
#include "social/GroupDetailBoard_iPhone.h"
#include "social/GroupMemberBoard_iPhone.h"
#include "social/GroupRecord.h"
#include "social/JoinGroupBoard_iPhone.h"
#include "social/UserGroupDetailBottomCell_iPhone.h"
#include "social/UserGroupDetailPhotoCell_iPhone.h"
#include "social/UserGroupDetailTopPhotoCell_iPhone.h"
#include "social/UserGroupSetupBoard_iPhone.h"

namespace qzv {

namespace {

constexpr int feeConfirm = 0;  // "确定", the alert's cancel position
constexpr const char* barElements[] = {"#setImg", "#setUp", "#join", "#status", "#sendImgs", "#joinbg"};

}  // namespace

UserGroupDetailBoard_iPhone::UserGroupDetailBoard_iPhone(Application& app, Json groupDetail)
    : Board(app), groupDetail_(std::move(groupDetail)) {
  declareClass(declaredClass);
  setTabbar(Tabbar::hidden);
  handle(declaredClass, "join", &UserGroupDetailBoard_iPhone::join);
  handle(declaredClass, "sendMessage", &UserGroupDetailBoard_iPhone::sendMessage);
  handle(declaredClass, "setUp", &UserGroupDetailBoard_iPhone::openSettings);
  handle(UserGroupDetailPhotoCell_iPhone::declaredClass, std::string(UserGroupDetailPhotoCell_iPhone::SHOWPHOTOSLIDE),
         &UserGroupDetailBoard_iPhone::showPhoto);
  handle(UserGroupDetailBottomCell_iPhone::declaredClass, "GROUPMANAGER", &UserGroupDetailBoard_iPhone::openOwner);
  // The tap does nothing for someone without a role in the group.
  handle(UserGroupDetailBottomCell_iPhone::declaredClass, "ADDMEMBER", [this](ViewSignal&) {
    if (stack() && role_ != static_cast<int>(GroupRole::none))
      stack()->push(Board::make<GroupAddBoard_iPhone>(this->app(), textAt(groupDetail_, "group_id")), true);
  });
  handle(UserGroupDetailBottomCell_iPhone::declaredClass, "MEMBERS", [this](ViewSignal&) {
    if (stack())
      stack()->push(Board::make<GroupMemberBoard_iPhone>(this->app(), textAt(groupDetail_, "group_id"), role_), true);
  });
  // Records and member additions of its group refresh the page, whoever asked.
  onReply(FindController::getUserGroupItem, &UserGroupDetailBoard_iPhone::takeRecord, {.anySender = true});
  onReply(FindController::getUserGroupItemByHx, &UserGroupDetailBoard_iPhone::takeRecord, {.anySender = true});
  onReply(FindController::addGroupMember, &UserGroupDetailBoard_iPhone::memberAdded, {.anySender = true});
  onReply(FindController::addAuditGroup, [this](const ApiReply&) {
    this->app().shared<ToastCenter>().showMessage(*this, std::string(appliedText));
  });
  onReply(PocketController::getWalletTotal, &UserGroupDetailBoard_iPhone::walletRead);
}

// Every such page runs this, hence addOnce for the cell classes that the list items name.
// FindModel is shared, because its loaded flag and record are used across pages; the wallet model
// is this board's own.
void UserGroupDetailBoard_iPhone::load() {
  auto& cells = app().shared<CellClasses>();
  cells.addOnce<UserGroupDetailPhotoCell_iPhone>();
  cells.addOnce<UserGroupDetailTopPhotoCell_iPhone>();
  cells.addOnce<UserGroupDetailBottomCell_iPhone>();
  findModel_ = &bindShared<FindModel>();
  wallet_ = &bindOwn<PocketModel>();
}

// The title comes from the opener's data, as no record has arrived yet. The reload hook reads
// userGroup_ when it runs, so after a new record a reload is enough: item 0 takes its photos and
// item 1 the whole record.
void UserGroupDetailBoard_iPhone::createViews() {
  PageLook::apply(*this, textAt(groupDetail_, "group_name"));
  list_ = query("#list").sharedAs<ListView>();
  if (list_) {
    list_->setLineCount(1);
    list_->setAnimationSeconds(0.25);
    list_->applyBaseInsets();
    list_->whileReloading([this](ListView& list) {
      const Points width = list.lineBreadth();
      list.setTotal(2);
      list.setItem(0, {UserGroupDetailPhotoCell_iPhone::declaredClass, GroupRecord(userGroup_).photos(),
                       {width, UserGroupDetailPhotoCell_iPhone::height}, ListRule::shortestLine, {}});
      list.setItem(1, {UserGroupDetailBottomCell_iPhone::declaredClass, userGroup_,
                       {width, UserGroupDetailBottomCell_iPhone::height}, ListRule::shortestLine, {}});
    });
  }
  hideBar();
}

// reloadList tests list_, so a reply that arrives after the views are gone reloads nothing.
void UserGroupDetailBoard_iPhone::deleteViews() { list_.reset(); }

// With the flag false, the bar stays hidden until a record tells which buttons apply. With it
// true, as showPhoto leaves it, the page keeps its bar and record and only redraws the list.
void UserGroupDetailBoard_iPhone::didAppear() {
  if (!findModel_->loaded()) {
    hideBar();
    fetch();
  }
  reloadList();
}

// "group_id" wins over "hx_group_id" when both are present. With neither, it returns before the
// loading tip, since no request would follow to end it.
void UserGroupDetailBoard_iPhone::fetch() {
  const std::string gid = textAt(groupDetail_, "group_id");
  const std::string hx = textAt(groupDetail_, "hx_group_id");
  if (gid.empty() && hx.empty()) return;
  showLoading();
  if (!gid.empty())
    findModel_->getUserGroupItem(valueAt(groupDetail_, "group_id"), this);
  else
    findModel_->getUserGroupItemByHx(hx, this);
}

// Uses the same precedence as fetch: a known "group_id" decides alone, and "hx_group_id" counts
// only without one. With neither id known, no record matches.
bool UserGroupDetailBoard_iPhone::isOwnGroup(const Json& record) const {
  if (!record.is_object()) return false;
  const std::string gid = textAt(groupDetail_, "group_id");
  if (!gid.empty()) return textAt(record, "group_id") == gid;
  const std::string hx = textAt(groupDetail_, "hx_group_id");
  return !hx.empty() && textAt(record, "hx_group_id") == hx;
}

// The record is taken from the shared model, and replies to other senders arrive here too, so it
// may belong to another group. Such a record leaves userGroup_ unchanged, and the message appears
// only when this board had asked.
void UserGroupDetailBoard_iPhone::takeRecord(const ApiReply& reply) {
  const Json& record = findModel_->userGroup();
  // No group, or another group than the one this board asked for.
  if (!record.is_object() || !isOwnGroup(record)) {
    if (reply.message().sentBy(this)) app().shared<ToastCenter>().showMessage(*this, std::string(notFoundText));
    return;
  }
  userGroup_ = record;
  showRecord();
}

// For an open group, showRecord starts from here and then only shows elements. Without this step
// the join button would remain after the member has joined.
void UserGroupDetailBoard_iPhone::hideBar() {
  for (const char* element : barElements) query(element).hide();
}

// A closed group returns early, before owner and role are looked at: it gets its status and no
// right button.
void UserGroupDetailBoard_iPhone::showRecord() {
  GroupRecord group(userGroup_);
  if (group.isClosed()) {
    query("#status").show();
    query("#joinbg").show();
    hideBarButton(BarSide::right);
    reloadList();
    return;
  }
  hideBar();
  const auto ownId = app().shared<CurrentUserStore>().ownId();
  // ownId may be empty, in which case nobody is treated as the owner.
  if (ownId && group.isOwnedBy(*ownId)) {
    isMe_ = true;
    showBarButton(BarSide::right, BarButton::picture("title_but.png"));
    query("#setImg").show();
    query("#setUp").show();
  }
  // Without a role from the record, role_ falls back to the raw "group_role", or 0 when that is
  // absent. Neither branch below then applies, as an empty optional does not equal
  // GroupRole::none, so no join or settings button is added here.
  const auto role = group.role();
  role_ = role ? static_cast<int>(*role) : static_cast<int>(intAt(userGroup_, "group_role").value_or(0));
  if (role && *role != GroupRole::none) {
    query("#setImg").show();
    query("#setUp").show();
  } else if (role == GroupRole::none) {
    query("#join").show();
    query("#joinbg").show();
    query("#sendImgs").show();
  }
  reloadList();
}

void UserGroupDetailBoard_iPhone::reloadList() {
  if (list_) list_->reloadData();
}

void UserGroupDetailBoard_iPhone::rightTouched() {
  if (!isMe_ || !stack()) return;
  stack()->push(Board::make<GroupDetailBoard_iPhone>(app(), userGroup_), true);
}

// The fee is tested before the approval, so a group with both goes to the payment question. Before
// a record has arrived there is no group to join and the tap does nothing.
void UserGroupDetailBoard_iPhone::join(ViewSignal&) {
  GroupRecord group(userGroup_);
  if (!group.exists()) return;
  auto& toasts = app().shared<ToastCenter>();
  toasts.showLoading(*this);
  if (group.isPaid()) {
    auto alert = AlertDialog::make(app(), "申请入群",
                                   "加入该群需要支付入群费" + group.fee().yuanText() + "是否立即支付？", "确定",
                                   {"取消"});
    alert->setDelegate(*this);
    alert->show();
  } else if (group.needsApproval()) {
    findModel_->addAuditGroup(valueAt(userGroup_, "group_id"), this);
  } else {
    addMember();
  }
}

// The key "gid" is what memberAdded, and joined on the finder board, read back from the request;
// both would miss the join under another name.
void UserGroupDetailBoard_iPhone::addMember() { findModel_->addGroupMember({{"gid", valueAt(userGroup_, "group_id")}}, this); }

// Any button other than "确定" counts as a refusal and ends the loading tip that join put up.
// Confirming only asks for the balance; walletRead goes on from there.
void UserGroupDetailBoard_iPhone::alertViewClickedButtonAtIndex(AlertDialog&, int buttonIndex) {
  if (buttonIndex != feeConfirm) {
    dismissLoading();
    return;
  }
  wallet_->getWalletTotal(this);
}

// The balance has to exceed the fee: with a fee of 10, a balance of 10.01 joins at once, while 10
// leads to the payment page. A balance that is not available counts as a default Money().
void UserGroupDetailBoard_iPhone::walletRead(const ApiReply&) {
  GroupRecord group(userGroup_);
  if (wallet_->balance().value_or(Money()) > group.fee()) {
    showLoading();
    addMember();
    return;
  }
  if (!stack()) return;
  stack()->push(Board::make<JoinGroupBoard_iPhone>(app(), textAt(userGroup_, "group_price"), group.id(), "custom"),
                true);
}

// Additions to other groups arrive here too and are dropped by id; the opener's id stands in until
// a record exists. Whoever sent the addition, the record is asked for again, but the joined
// message appears only for this board's own request.
void UserGroupDetailBoard_iPhone::memberAdded(const ApiReply& reply) {
  const Json* gid = reply.message().dictValue("gid");
  const std::string own = userGroup_.is_object() ? GroupRecord(userGroup_).id() : textAt(groupDetail_, "group_id");
  if (!gid || own.empty() || asText(*gid) != own) return;
  // A quiet refresh: sent for no board, so it takes down no tip.
  findModel_->getUserGroupItem(userGroup_.is_object() ? valueAt(userGroup_, "group_id") : valueAt(groupDetail_, "group_id"));
  if (reply.message().sentBy(this)) app().shared<ToastCenter>().showMessage(*this, std::string(joinedText));
}

// The settings page is built from the record's texts and ids and from role_, so it cannot open
// before a record is there.
void UserGroupDetailBoard_iPhone::openSettings(ViewSignal&) {
  GroupRecord group(userGroup_);
  if (!group.exists() || !stack()) return;
  stack()->push(Board::make<UserGroupSetupBoard_iPhone>(app(), textAt(userGroup_, "group_show"), group.id(), role_,
                                                        group.hxId()),
                true);
}

// A page opened from the chat has that chat right below it, so popping returns there. Otherwise a
// new conversation is pushed, which needs the record for its ids and title.
void UserGroupDetailBoard_iPhone::sendMessage(ViewSignal&) {
  if (!stack()) return;
  if (isMessagePush_ == "message") {
    stack()->pop(true);
    return;
  }
  GroupRecord group(userGroup_);
  if (!group.exists()) return;
  // "old": the chat's group button comes back to this page.
  stack()->push(openBoard(app(), OpenConversation{.chatter = group.hxId(),
                                                  .isGroup = true,
                                                  .title = group.name(),
                                                  .userData = userGroup_,
                                                  .detailNew = "old"}),
                true);
}

// The flag is set before the viewer is presented, so closing it does not make didAppear fetch
// again. Each photo gives one entry, so positions in goods and photos agree: tapping the second of
// three gives index 1. Photos are matched by content; with equal ones the last position wins, and
// without a match the viewer starts at 0.
void UserGroupDetailBoard_iPhone::showPhoto(ViewSignal& signal) {
  const Json* tapped = signal.objectJson();
  if (!tapped) return;
  findModel_->setLoaded(true);
  const Json photos = GroupRecord(userGroup_).photos();
  int index = 0;
  Json goods = Json::array();
  for (std::size_t i = 0; i < photos.size(); ++i) {
    if (photos[i] == *tapped) index = static_cast<int>(i);
    goods.push_back({{"img_url", textAt(photos[i], "group_img_img")}});
  }
  present(openBoard(app(), OpenPhotoViewer{.goods = goods, .index = index}), true);
}

// The owner is the record's "user" entry; without it the tap does nothing.
void UserGroupDetailBoard_iPhone::openOwner(ViewSignal&) {
  const Json* owner = member(userGroup_, "user");
  if (!owner || !stack()) return;
  stack()->push(openBoard(app(), OpenMemberPage{textAt(*owner, "user_id")}), true);
}

}  // namespace qzv
