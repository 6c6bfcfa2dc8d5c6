/*
 * Runs several chat clients against one in-process service and records what each client reports. A
 * client is made on first use: its application is created, a LocalImClient is installed over the
 * service or a given transport, and the recorder is added as its delegate. Requests then pass
 * through transport queues and application loops, so a test calls runAll() before it checks
 * outcomes. The recorder turns each report into a short string in `events` and keeps the details
 * of many in separate lists.
 */
#include "tests/platform/im/ImTestBed.h"

#include "platform/im/WavImAudioDevice.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <vector>

namespace qzv::test {

// Matches the whole string, so events with a suffix need it in full, such as
// "buddyRequest:bob:hello".
bool RecordingImDelegate::saw(const std::string& event) const {
  return std::find(events.begin(), events.end(), event) != events.end();
}

// Assigning a fresh recorder empties every list but keeps the object's address, which the client's
// delegate registration relies on.
void RecordingImDelegate::clear() { *this = RecordingImDelegate(); }

void RecordingImDelegate::willAutoLogin(const ImResult<ImLoginInfo>& outcome) {
  events.push_back(outcome ? "willAutoLogin" : "willAutoLogin:" + outcome.error().description);
  autoLogins.push_back(outcome);
}

void RecordingImDelegate::didAutoLogin(const ImResult<ImLoginInfo>& outcome) {
  events.push_back(outcome ? "didAutoLogin" : "didAutoLogin:" + outcome.error().description);
  autoLogins.push_back(outcome);
}

void RecordingImDelegate::didChangeConnectionState(ImConnectionState state) {
  events.push_back(state == ImConnectionState::connected ? "connected" : "disconnected");
}

void RecordingImDelegate::didReceiveMessage(const ImMessagePtr& message) {
  events.push_back("message");
  received.push_back(message);
}

// A true `error` means failure. Both lists grow together, so sendErrors[i] belongs to sent[i], and
// `sent` holds failed messages too.
void RecordingImDelegate::didSendMessage(const ImMessagePtr& message, const ImFailure& error) {
  events.push_back(error ? "sendFailed" : "sent");
  sent.push_back(message);
  sendErrors.push_back(error);
}

void RecordingImDelegate::didFailToSendMessage(const ImConversationId&, const ImError& error) {
  events.push_back("failed:" + error.messageId);
}

void RecordingImDelegate::didReceiveReadReceipt(const ImReadReceipt& receipt) {
  events.push_back("receipt");
  receipts.push_back(receipt);
}

void RecordingImDelegate::didChangeAttachmentState(const ImMessagePtr& message, const ImFailure& error) {
  events.push_back((error ? "attachmentFailed:" : "attachment:") + message->id.text());
}

// Replaces the earlier list, unlike the other reports, so `offline` holds the latest batch only.
void RecordingImDelegate::didReceiveOfflineMessages(const std::vector<ImMessagePtr>& messages) {
  events.push_back("didReceiveOffline");
  offline = messages;
}

void RecordingImDelegate::didReceiveBuddyRequest(const ImUserName& applicant, const std::string& message) {
  events.push_back("buddyRequest:" + applicant.text() + ":" + message);
}

void RecordingImDelegate::didLeaveGroup(const ImGroup& group, ImGroupLeaveReason reason, const ImFailure&) {
  events.push_back("leftGroup");
  leftGroups.emplace_back(group, reason);
}

void RecordingImDelegate::didReceiveGroupApplication(const ImGroupApplication& application, const ImFailure&) {
  events.push_back("application");
  applications.push_back(application);
}

void RecordingImDelegate::didRefuseGroupApplication(const ImGroupId&, const std::string&, const std::string& reason,
                                                    const ImFailure&) {
  events.push_back("refused");
  refusals.push_back(reason);
}

void RecordingImDelegate::didAcceptGroupInvitation(const ImGroup& group, const ImUserName&, const std::string&,
                                                   const ImFailure&) {
  events.push_back("invited");
  invitations.push_back(group);
}

ImTestBed::ImTestBed() {
  ImServiceOptions options;
  options.folder = serviceFolder_.path();
  options.appKey = testSettings().text("im_app_key");
  // The service gets a pointer to the bed's own clock, so the clock must outlive it.
  options.clock = &serviceClock_;
  options.passwordIterations = 1000;
  service_ = std::make_shared<ImService>(options);
  for (const char* name : {"alice", "bob", "carol", "dave"}) service_->createAccount(ImUserName(name), password(name));
}

// Clients go first, while the service they use as transport, its clock and its folder still exist.
ImTestBed::~ImTestBed() { clients_.clear(); }

// The application shares ownership of the client and `client.im` is a plain pointer, valid only
// until that application ends. The delegate is added after registration, so reports made during
// registerApp() are not recorded.
void installBedClient(ImBedClient& client, std::shared_ptr<ImTransport> transport) {
  Application& app = client.app->app();
  auto im = std::make_shared<LocalImClient>(app, std::move(transport), std::make_unique<WavImAudioDevice>(app));
  app.install<ImClient>(im);
  client.im = im.get();
  client.im->registerApp(ImAppRegistration{app.settings().text("im_app_key"), app.settings().text("push_cert_name"), true});
  client.im->addDelegate(client.events);
}

// For a name already present `attach` is not called, so clientOver() after client() returns the
// existing client with its first transport. References stay valid as more clients are added,
// because std::map does not move its elements.
ImBedClient& bedClient(std::map<std::string, ImBedClient>& clients, const std::string& name,
                       const std::function<void(ImBedClient&)>& attach) {
  auto found = clients.find(name);
  if (found != clients.end()) return found->second;
  ImBedClient& client = clients[name];
  client.app = std::make_unique<TestApp>();
  attach(client);
  return client;
}

void ImTestBed::attach(Client& client) { installBedClient(client, service_); }

ImTestBed::Client& ImTestBed::client(const std::string& name) {
  return bedClient(clients_, name, [this](Client& made) { attach(made); });
}

ImTestBed::Client& ImTestBed::clientOver(const std::string& name, std::shared_ptr<ImTransport> transport) {
  return bedClient(clients_, name, [&](Client& made) { installBedClient(made, transport); });
}

// A failed login is recorded as a test failure but does not stop the test; runAll() then delivers
// what signing in set off.
ImTestBed::Client& ImTestBed::signedIn(const std::string& name) {
  Client& c = client(name);
  auto outcome = c.im->login(ImUserName(name), password(name));
  EXPECT_TRUE(outcome.ok()) << name << ": " << (outcome ? "" : outcome.error().description);
  runAll();
  return c;
}

// The pointer is cleared first because ending the application ends its client. Events are cleared
// after that, dropping reports made on the way out, and before `attach`, so the new client starts
// with an empty record.
ImBedClient& restartBedClient(ImBedClient& client, const std::function<void(ImBedClient&)>& attach) {
  client.im = nullptr;
  client.app->restart();
  client.events.clear();
  attach(client);
  return client;
}

// Attaches to the service itself, even if the client was made by clientOver() with another
// transport.
ImTestBed::Client& ImTestBed::restart(const std::string& name) {
  return restartBedClient(client(name), [this](Client& made) { attach(made); });
}

// Work run by one loop can queue requests or wake another client, so rounds repeat until one runs
// nothing. The limit turns clients that keep each other busy into a test failure instead of a
// hang.
void ImTestBed::runAll() {
  for (int round = 0; round < 1000; ++round) {
    // Every queue first: its outcomes are posted before any loop runs, so a
    // round in which no loop ran anything leaves no work anywhere.
    for (auto& [name, client] : clients_)
      if (client.im) client.im->waitForTransport();
    std::size_t ran = 0;
    for (auto& [name, client] : clients_) ran += client.app->app().loop().runUntilIdle();
    if (ran == 0) return;
  }
  ADD_FAILURE() << "the clients never went idle";
}

void writePicture(const std::filesystem::path& file, int width, int height) {
  // An uncompressed 24-bit BMP: simple to write, read by the picture code.
  int rowBytes = (width * 3 + 3) & ~3;
  // The pixels follow 54 bytes of headers, 14 for the file and 40 for the picture. Rows are padded
  // to a multiple of four bytes: a width of 5 needs 15 and takes 16.
  int size = 54 + rowBytes * height;
  std::vector<unsigned char> bytes(size, 0);
  // BMP numbers are little-endian, so the lowest byte goes first.
  auto put32 = [&](int at, int value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<unsigned char>((value >> (8 * i)) & 0xff);
  };
  bytes[0] = 'B';
  bytes[1] = 'M';
  put32(2, size);
  put32(10, 54);
  put32(14, 40);
  put32(18, width);
  // A positive height means rows are stored bottom up, so y = 0 is the bottom row.
  put32(22, height);
  bytes[26] = 1;
  bytes[28] = 24;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      unsigned char* pixel = &bytes[54 + y * rowBytes + x * 3];
      // Bytes are in the order blue, green, red. Blue grows from left to right, for a width of 3
      // as 0, 127, 255; max() avoids dividing by zero when a side is one pixel.
      pixel[0] = static_cast<unsigned char>(x * 255 / std::max(1, width - 1));
      pixel[1] = static_cast<unsigned char>(y * 255 / std::max(1, height - 1));
      pixel[2] = 128;
    }
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), size);
}

}  // namespace qzv::test
