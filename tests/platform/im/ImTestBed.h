// Several LocalImClients, each with its own Application on its own folder,
// talking to one in-process ImService in a temporary folder. The service's
// clock is a manual clock of its own; runAll() runs every client's loop until
// none has work left.
#pragma once

#include "platform/im/ImService.h"
#include "platform/im/ImTransport.h"
#include "platform/im/LocalImClient.h"
#include "tests/support/TestApp.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace qzv::test {

// Records every report of a client, in order.
class RecordingImDelegate : public ImClientDelegate {
 public:
  std::vector<std::string> events;
  std::vector<ImMessagePtr> received;
  std::vector<ImMessagePtr> sent;  // didSendMessage, with `sendErrors` beside
  std::vector<ImFailure> sendErrors;
  std::vector<ImReadReceipt> receipts;
  std::vector<ImMessagePtr> offline;
  std::vector<ImResult<ImLoginInfo>> autoLogins;  // will, then did
  std::vector<ImGroupApplication> applications;
  std::vector<std::pair<ImGroup, ImGroupLeaveReason>> leftGroups;
  std::vector<std::string> refusals;  // reasons
  std::vector<ImGroup> invitations;

  bool saw(const std::string& event) const;
  void clear();

  void willAutoLogin(const ImResult<ImLoginInfo>& outcome) override;
  void didAutoLogin(const ImResult<ImLoginInfo>& outcome) override;
  void didLoginFromOtherDevice() override { events.push_back("otherDevice"); }
  void didChangeConnectionState(ImConnectionState state) override;
  void didReceiveMessage(const ImMessagePtr& message) override;
  void didSendMessage(const ImMessagePtr& message, const ImFailure& error) override;
  void didFailToSendMessage(const ImConversationId&, const ImError& error) override;
  void didReceiveReadReceipt(const ImReadReceipt& receipt) override;
  void didChangeAttachmentState(const ImMessagePtr& message, const ImFailure& error) override;
  void willReceiveOfflineMessages() override { events.push_back("willReceiveOffline"); }
  void didReceiveOfflineMessages(const std::vector<ImMessagePtr>& messages) override;
  void didChangeUnreadCount() override { events.push_back("unread"); }
  void didReceiveBuddyRequest(const ImUserName& applicant, const std::string& message) override;
  void didLeaveGroup(const ImGroup& group, ImGroupLeaveReason reason, const ImFailure&) override;
  void didReceiveGroupApplication(const ImGroupApplication& application, const ImFailure&) override;
  void didRefuseGroupApplication(const ImGroupId&, const std::string&, const std::string& reason,
                                 const ImFailure&) override;
  void didAcceptGroupInvitation(const ImGroup& group, const ImUserName&, const std::string&, const ImFailure&) override;
  void didUpdateGroupList(const ImResult<std::vector<ImGroup>>&) override { events.push_back("groupList"); }
};

// One client of a test bed: its application, its `ImClient` and what it heard.
struct ImBedClient {
  std::unique_ptr<TestApp> app;
  LocalImClient* im = nullptr;
  RecordingImDelegate events;
};

// Installs in `client`'s application a `LocalImClient` over `transport`,
// registered with the application's settings and heard by `client.events`.
void installBedClient(ImBedClient& client, std::shared_ptr<ImTransport> transport);

// The client of `name` in `clients`, made on first use with `attach`.
ImBedClient& bedClient(std::map<std::string, ImBedClient>& clients, const std::string& name,
                       const std::function<void(ImBedClient&)>& attach);

// Ends `client`'s Application and starts a new one on the same folder, with
// a new client made by `attach`, as after a restart; answers `client`.
ImBedClient& restartBedClient(ImBedClient& client, const std::function<void(ImBedClient&)>& attach);

class ImTestBed {
 public:
  using Client = ImBedClient;

  // A service with the accounts alice, bob, carol and dave (password "<name>-pw").
  ImTestBed();
  ~ImTestBed();

  ImService& service() { return *service_; }
  ManualClock& serviceClock() { return serviceClock_; }
  const std::filesystem::path& serviceFolder() const { return serviceFolder_.path(); }
  // The client of `name`, made on first use (registered, not signed in).
  Client& client(const std::string& name);
  // The client of `name`, made on first use over `transport` (a wrapper of
  // service()) instead of the service itself.
  Client& clientOver(const std::string& name, std::shared_ptr<ImTransport> transport);
  // The client of `name`, signed in with its password.
  Client& signedIn(const std::string& name);
  // Ends the client's Application and starts a new one on the same folder
  // with a new client (registered, not signed in), as after a restart.
  Client& restart(const std::string& name);
  // Runs every client's transport queue and loop until none has work.
  void runAll();

  static std::string password(const std::string& name) { return name + "-pw"; }

 private:
  void attach(Client& client);

  TempDir serviceFolder_;
  ManualClock serviceClock_;
  std::shared_ptr<ImService> service_;
  std::map<std::string, Client> clients_;
};

// A small PNG picture of `width` x `height` pixels written to `file`.
void writePicture(const std::filesystem::path& file, int width, int height);

}  // namespace qzv::test
