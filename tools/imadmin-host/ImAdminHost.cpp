/*
 * Puts one of four root screens into the shared window and feeds it from the instant-messaging
 * client. signIn() logs in with a password looked up in the accounts file; show() builds the
 * screen at once and fills it, or pushes further boards, when a fetch answers. The client is
 * looked up at each use and may be absent: the screens then still appear, but nothing is fetched.
 * Incoming buddy requests reach the host as the client's delegate and go to the shared list of
 * applications.
 */
#include "tools/imadmin-host/ImAdminHost.h"

#include "common/ObjectFormat.h"
#include "common/BoardOpening.h"
#include "common/OpenConversation.h"
#include "imadmin/ChatGroupDetailViewController.h"
#include "imadmin/ChatListViewController.h"
#include "imadmin/GroupListViewController.h"
#include "imadmin/GroupRights.h"
#include "imadmin/ContactsViewController.h"
#include "imadmin/ImTexts.h"
#include "platform/core/Application.h"
#include "platform/im/ImClient.h"
#include "platform/store/Files.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/board/NavigationBarAppearance.h"
#include "platform/ui/view/Button.h"
#include "platform/ui/window/Window.h"
#include "social/ApplyViewController.h"

#include <algorithm>

namespace qzv {

namespace {

// The password of `username` in the accounts file, if it is listed.
std::optional<std::string> samplePassword(const std::filesystem::path& accounts, const std::string& username) {
  // An unreadable file, text that does not parse and an unlisted name all give nullopt. When a
  // name is listed twice, the first entry wins.
  auto text = readFile(accounts);
  auto parsed = text ? parseJson(*text) : std::nullopt;
  if (!parsed || !parsed->is_object()) return std::nullopt;
  for (const Json& account : parsed->value("accounts", Json::array()))
    if (textAt(account, "username") == username) return textAt(account, "password");
  return std::nullopt;
}

}  // namespace

// The match is exact and case-sensitive; another name gives nullopt, which leaves the choice of a
// fallback to the caller.
std::optional<ImAdminHost::Root> ImAdminHost::rootNamed(std::string_view name) {
  if (name == "chats") return Root::chats;
  if (name == "contacts") return Root::contacts;
  if (name == "groups") return Root::groups;
  if (name == "groupDetail") return Root::groupDetail;
  return std::nullopt;
}

ImAdminHost::ImAdminHost(Application& app) : app_(app) {
  if (ImClient* client = im()) client->addDelegate(*this);
  NavigationBarAppearance& bars = app_.shared<NavigationBarAppearance>();
  bars.titleColor = Color::rgb(200, 100, 240);
  bars.barColor = Color::white(1);
}

ImAdminHost::~ImAdminHost() {
  // The client was given a reference to this host, so it must be taken back before the host goes.
  if (ImClient* client = im()) client->removeDelegate(*this);
}

ImClient* ImAdminHost::im() const { return app_.find<ImClient>(); }

// The steps run in order and the first failure is returned; nullopt means signed in. The app is
// registered before the login, and the password lookup between them keeps an unlisted name from
// reaching the client's login.
ImFailure ImAdminHost::signIn(const std::string& username, const std::filesystem::path& accounts) {
  ImClient* client = im();
  if (!client) return ImError::make(ImErrorCode::notRegistered, "no instant-messaging client");
  if (auto error = client->registerApp(ImAppRegistration{app_.settings().textOr("im_app_key", ""),
                                                         app_.settings().textOr("push_cert_name", ""), false}))
    return error;
  std::optional<std::string> password = samplePassword(accounts, username);
  if (!password) return ImError::make(ImErrorCode::noSuchUser, "no sample account " + username);
  ImResult<ImLoginInfo> signedIn = client->login(ImUserName(username), *password);
  if (!signedIn) return signedIn.error();
  // The joined groups name the group conversations; the lists reload when they arrive.
  client->fetchMyGroups([](const ImResult<std::vector<ImGroup>>&) {});
  return std::nullopt;
}

BoardStack& ImAdminHost::show(Root root) {
  std::shared_ptr<ViewController> first;
  if (root == Root::chats) {
    first = std::make_shared<ChatListViewController>(app_);
  } else if (root == Root::groups || root == Root::groupDetail) {
    first = std::make_shared<GroupListViewController>(app_);
    if (ImClient* client = im(); client && root == Root::groupDetail) {
      // The answer may come after the host is gone. The callback tests this weak pointer before it
      // touches any member.
      std::weak_ptr<bool> alive = alive_;
      client->fetchMyGroups([this, alive](const ImResult<std::vector<ImGroup>>& groups) {
        if (alive.lock() && groups) openGroupDetail(groups.value());
      });
    }
  } else {
    // Kept in a member as well as on the stack, so that later buddy lists and requests can refresh
    // it.
    contacts_ = std::make_shared<ContactsViewController>(app_);
    auto add = View::make<Button>();
    add->setId("addFriend");
    add->setTitle(ImTexts::text(app_, "friend.add"));
    add->setTitleColor(Color::rgb(32, 134, 158));
    add->mutableStyle().font = Font{"", 15, false};
    add->mutableStyle().textAlignment = TextAlignment::center;
    // The button's action does not keep the controller alive; a tap after the controller is gone
    // does nothing.
    std::weak_ptr<ContactsViewController> weak = contacts_;
    add->addAction(ControlEvent::touchUpInside, [weak] {
      if (auto contacts = weak.lock()) contacts->addFriendAction();
    });
    BarButton button = BarButton::custom(add);
    button.size = {70, 44};
    contacts_->navigationItem().setButton(BarSide::right, button);
    // Shows what is known already; the fetch below reloads once the buddy list has arrived.
    contacts_->reloadDataSource();
    first = contacts_;
    if (ImClient* client = im()) {
      std::weak_ptr<bool> alive = alive_;
      client->fetchBuddyList([this, alive](const ImResult<std::vector<ImBuddy>>&) {
        if (alive.lock() && contacts_) contacts_->reloadDataSource();
      });
    }
  }
  // Kept for openGroupDetail(), which pushes onto it when the groups arrive and does nothing while
  // it is null.
  stack_ = BoardStack::make(app_, first);
  Window& window = app_.shared<Window>();
  window.setRootViewController(stack_);
  window.makeKeyAndVisible();
  return *stack_;
}

void ImAdminHost::openGroupDetail(const std::vector<ImGroup>& groups) {
  if (!stack_ || groups.empty()) return;
  const std::string self = GroupRights::signedInName(app_);
  // Prefers a group the signed-in user owns. With owners ann and ben, ben gets the second group,
  // while cat, who owns none, gets the first.
  auto owned = std::find_if(groups.begin(), groups.end(), [&](const ImGroup& g) { return g.owner.text() == self; });
  const ImGroup& group = owned != groups.end() ? *owned : groups.front();
  OpenConversation request;
  request.chatter = group.groupId.text();
  request.isGroup = true;
  request.title = group.subject;
  // The conversation goes below the detail board, so going back from the detail leads to the
  // conversation and then to the group list.
  stack_->push(openBoard(app_, request), false);
  stack_->push(ChatGroupDetailViewController::withGroupId(app_, group.groupId), false);
}

void ImAdminHost::didReceiveBuddyRequest(const ImUserName& applicant, const std::string& message) {
  if (applicant.empty()) return;
  const std::string& name = applicant.text();
  // An empty message is replaced by a standard text with the applicant's name in it; any other is
  // shown as it came.
  const std::string text =
      message.empty() ? formatObjects(ImTexts::text(app_, "friend.somebodyAddWithName"), {name}) : message;
  // Stored before the reload, so the contacts screen finds the new entry. It is stored even when
  // no contacts screen has been made.
  app_.shared<ApplyViewController>().addNewApply(
      Json{{"title", name}, {"username", name}, {"applyMessage", text}, {"applyStyle", 0}});
  if (contacts_) contacts_->reloadApplyView();
}

}  // namespace qzv
