// The host of the instant-messaging administration screens, which no screen
// of the client opens. On a client Application with its services and
// subsystems installed it registers the instant-messaging application,
// signs in a sample account (its password read from a sample accounts file)
// and fetches its groups, files the friend requests that arrive
// into the shared request list, and shows the conversation list or the
// contact list as the root of a navigation stack in the window. The contact
// list is rebuilt when it is shown and when a buddy-list fetch answers, and
// gets a bar button "#addFriend" that opens the add-friend screen. The
// group roots are the joined-group list, and a group's detail pushed over
// that group's conversation screen once the member's groups are fetched
// (the first group the member owns, else the first joined one).
//
// Owned by main or a test; outlives the screens it shows. Main-loop thread only.
#pragma once

#include "platform/im/ImClientDelegate.h"
#include "platform/im/ImError.h"
#include "platform/im/ImGroup.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qzv {

class Application;
class BoardStack;
class ContactsViewController;
class ImClient;

class ImAdminHost : public ImClientDelegate {
 public:
  enum class Root { chats, contacts, groups, groupDetail };

  // "chats", "contacts", "groups" or "groupDetail".
  static std::optional<Root> rootNamed(std::string_view name);

  explicit ImAdminHost(Application& app);
  ~ImAdminHost() override;
  ImAdminHost(const ImAdminHost&) = delete;
  ImAdminHost& operator=(const ImAdminHost&) = delete;

  // Registers the application and signs `username` in with its password in
  // `accounts` ({"accounts": [{"username", "password"}]}), waiting for the
  // answer; the failure when there is no client, no such sample account or
  // the sign-in is refused.
  ImFailure signIn(const std::string& username, const std::filesystem::path& accounts);
  // Makes the window's root a stack with the chosen screen and shows it.
  BoardStack& show(Root root);
  ContactsViewController* contacts() const { return contacts_.get(); }

  void didReceiveBuddyRequest(const ImUserName& applicant, const std::string& message) override;

 private:
  ImClient* im() const;
  // Pushes the conversation of the chosen group and its detail over it.
  void openGroupDetail(const std::vector<ImGroup>& groups);

  Application& app_;
  std::shared_ptr<BoardStack> stack_;
  std::shared_ptr<ContactsViewController> contacts_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace qzv
