/*
 * Turns a typed number into a member's or a group's page. commit sends the lookup and keeps a weak
 * reference to its message; memberFound and groupFound accept only that message's reply, remember
 * the id found and push the page. followed and joined later compare that id with requests sent
 * elsewhere. load has to bind both models before commit can run.
 */
#include "social/UserAddFriendGroupBoard_iPhone.h"

#include "accounts/LoginModel.h"
#include "accounts/UserController.h"
#include "common/BoardKinds.h"
#include "common/BoardOpening.h"
#include "common/OpenGroupDetail.h"
#include "common/OpenMemberPage.h"
#include "common/PageLook.h"
#include "platform/api/ApiMessage.h"
#include "platform/api/ApiReply.h"
#include "platform/core/Utf16.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/tips/ToastCenter.h"
#include "social/FindController.h"
#include "social/FindModel.h"

namespace qzv {

namespace {

constexpr const char* memberTab = "0";
constexpr const char* groupTab = "1";

// The text of an input of `message` ("" when absent).
std::string inputText(const Json* value) { return value ? asText(*value) : std::string(); }

}  // namespace

UserAddFriendGroupBoard_iPhone::UserAddFriendGroupBoard_iPhone(Application& app) : Board(app) {
  declareClass(declaredClass);
  addKind(std::string(BoardKinds::groupFinder));  // where a group-fee payment returns
  setTabbar(Tabbar::hidden);
  handle(declaredClass, "corcern", [this](ViewSignal&) { chooseTab(memberTab); });
  handle(declaredClass, "fans", [this](ViewSignal&) { chooseTab(groupTab); });
  handle(declaredClass, "commit", [this](ViewSignal&) { commit(); });
  onReply(UserController::getOtherUserDetail, &UserAddFriendGroupBoard_iPhone::memberFound);
  onReply(FindController::getUserGroupItem, &UserAddFriendGroupBoard_iPhone::groupFound);
  // The follow and the join are sent by the pages opened from here, not by this board, so replies
  // to other senders must come in too. The handlers then sort them out by id.
  onReply(FindController::addConcern, &UserAddFriendGroupBoard_iPhone::followed, {.anySender = true});
  onReply(FindController::addGroupMember, &UserAddFriendGroupBoard_iPhone::joined, {.anySender = true});
}

void UserAddFriendGroupBoard_iPhone::load() {
  findModel_ = &bindShared<FindModel>();
  loginModel_ = &bindShared<LoginModel>();
}

void UserAddFriendGroupBoard_iPhone::createViews() { PageLook::apply(*this, "添加"); }

// Applies the remembered tab again, so a return from a pushed page shows the same field as before.
void UserAddFriendGroupBoard_iPhone::willAppear() { chooseTab(type_ == memberTab ? memberTab : groupTab); }

void UserAddFriendGroupBoard_iPhone::chooseTab(const char* type) {
  type_ = type;
  const bool members = type_ == memberTab;
  query("#imgOne").hidden(!members);
  query("#friend").hidden(!members);
  query("#imgTwo").hidden(members);
  query("#group").hidden(members);
}

// The lookup uses the trimmed text, so " 123 " is sent as "123". A second commit overwrites
// lookup_, which makes the reply to the first one stale.
void UserAddFriendGroupBoard_iPhone::commit() {
  const bool members = type_ == memberTab;
  text_ = trimWhitespace(query(members ? "#friend" : "#group").text());
  ToastCenter& tips = app().shared<ToastCenter>();
  if (text_.empty()) return tips.showMessage(*this, members ? "青禾号不能为空！" : "青禾群号不能为空！");
  tips.showLoading(*this);
  lookup_ = members ? loginModel_->getOtherUserDetail(text_, this) : findModel_->getUserGroupItem(text_, this);
}

// Compares by address, not by content. Once lookup_ is reset or its message is gone, lock() gives
// null, which equals no reply's message.
bool UserAddFriendGroupBoard_iPhone::isLatest(const ApiReply& reply) const {
  return lookup_.lock().get() == &reply.message();
}

// A missing "userDetail", "detail_user" or "user_id" ends alike in a null id and the
// unknown-number message. The id is stored before the push because followed needs it while the
// opened page is in use.
void UserAddFriendGroupBoard_iPhone::memberFound(const ApiReply& reply) {
  if (!isLatest(reply)) return;
  lookup_.reset();
  const Json detail = reply.value("userDetail");
  const Json* user = detail.is_object() ? member(detail, "detail_user") : nullptr;
  const Json* id = user ? member(*user, "user_id") : nullptr;
  if (!id) return app().shared<ToastCenter>().showMessage(*this, "青禾号不存在！");
  foundMember_ = asText(*id);
  if (stack()) stack()->push(openBoard(app(), OpenMemberPage{foundMember_}), true);
}

// Anything but an object under "userGroup" counts as no such group. The whole record goes to the
// page, while only its "group_id" is kept for joined.
void UserAddFriendGroupBoard_iPhone::groupFound(const ApiReply& reply) {
  if (!isLatest(reply)) return;
  lookup_.reset();
  userGroup_ = reply.value("userGroup");
  if (!userGroup_.is_object()) return app().shared<ToastCenter>().showMessage(*this, "青禾群号不存在！");
  foundGroup_ = textAt(userGroup_, "group_id");
  if (stack()) stack()->push(openBoard(app(), OpenGroupDetail{userGroup_}), true);
}

// The empty check comes first: a request without "cid" also reads as "", which would otherwise
// match a board that has found nobody yet.
void UserAddFriendGroupBoard_iPhone::followed(const ApiReply& reply) {
  const std::string cid = inputText(reply.message().input("cid"));
  if (foundMember_.empty() || cid != foundMember_) return;
  query("#friend").text("");
  app().shared<ToastCenter>().showMessage(*this, addedText);
}

// The group id sits in the request's dictionary, where the detail page's addMember puts it, hence
// dictValue and not input.
void UserAddFriendGroupBoard_iPhone::joined(const ApiReply& reply) {
  const std::string gid = inputText(reply.message().dictValue("gid"));
  if (foundGroup_.empty() || gid != foundGroup_) return;
  query("#group").text("");
  app().shared<ToastCenter>().showMessage(*this, addedText);
}

}  // namespace qzv
