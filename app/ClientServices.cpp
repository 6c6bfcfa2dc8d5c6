/*
 * Installs the services into the Application, from transfers and text to the controllers at the
 * end. Instant messaging has two forms: a transport to a configured XMPP server, or an in-process
 * service with its state under the data folder. The in-process form may be wrapped so that its
 * sample accounts are prepared later than the installation.
 */
#include "app/ClientServices.h"

#include "accounts/PeopleController.h"
#include "accounts/UserController.h"
#include "chat/MessageController.h"
#include "common/UrlAndParam.h"
#include "generated/BuildPaths.h"
#include "platform/api/RequestSigner.h"
#include "platform/core/Application.h"
#include "platform/device/DeviceFolders.h"
#include "platform/device/DeviceServices.h"
#include "platform/im/ImPreparedTransport.h"
#include "platform/im/ImSampleConversations.h"
#include "platform/im/ImService.h"
#include "platform/im/LocalImClient.h"
#include "platform/im/WavImAudioDevice.h"
#include "platform/im/xmpp/XmppSettings.h"
#include "platform/im/xmpp/XmppTransport.h"
#include "platform/net/CurlTransport.h"
#include "platform/sdk/SdkServices.h"
#include "social/FindController.h"
#include "platform/ui/services/ServicePages.h"
#include "platform/ui/text/PangoTextMetrics.h"

#include <string>

namespace qzv {

namespace {

// The transport is settled first and the LocalImClient built around it last, because the client
// takes its transport at construction. Without an XMPP server the transport is the ImService
// itself, or the ImPreparedTransport around it when im_accounts is set.
void installInstantMessaging(Application& app) {
  // A configured instant-messaging server takes the place of the in-process service.
  if (auto server = XmppSettings::fromSettings(app.settings())) {
    auto transport = std::make_shared<XmppTransport>(*server, app.dataDir() / "im-xmpp");
    app.install<ImClient>(std::make_shared<LocalImClient>(app, transport, std::make_unique<WavImAudioDevice>(app)));
    return;
  }
  ImServiceOptions options;
  options.folder = app.dataDir() / "im-service";
  options.appKey = app.settings().textOr("im_app_key", "");
  // The clock pointer and the log callback below both reach into `app`, so the Application must
  // still exist whenever the service uses them.
  options.clock = &app.clock();
  options.reportDamage = [&app](const std::string& line) { app.log().notice(line); };
  auto service = std::make_shared<ImService>(options);
  std::shared_ptr<ImTransport> transport = service;
  std::string seeds = app.settings().textOr("im_accounts", "");
  if (!seeds.empty()) {
    // The sample accounts' password hashes and pictures take a while: the
    // first frame neither waits for them nor shares the processor with
    // them; the first session waits.
    auto accounts = DeviceFolders::resolve(seeds, QZV_SOURCE_DIR);
    std::string conversations = app.settings().textOr("im_conversations", "");
    // An empty setting stays an empty path instead of being resolved, and the seeding step takes
    // that as the sign that no conversations are wanted.
    auto plan = conversations.empty() ? std::filesystem::path() : DeviceFolders::resolve(conversations, QZV_SOURCE_DIR);
    // The work may run after this function has returned, so it holds the service by shared_ptr and
    // the paths and key by value. Only the log is held by reference and has to outlive the work.
    auto prepared = std::make_shared<ImPreparedTransport>(service, [service, accounts, plan, appKey = options.appKey,
                                                                &log = app.log()] {
      ImResult<int> seeded = service->seedAccounts(accounts);
      if (!seeded) log.warning("im: the sample accounts could not be seeded: " + seeded.error().description);
      // Conversations are seeded after the accounts, and not at all when the accounts failed.
      // Either failure ends as a warning in the log.
      if (!seeded || plan.empty()) return;
      ImResult<int> sent = ImSampleConversations::seed(*service, appKey, accounts, plan);
      if (!sent) log.warning("im: the sample conversations could not be seeded: " + sent.error().description);
    });
    // Started by the program once its first frame is out, or by the first call.
    app.install<ImPreparedTransport>(prepared);
    transport = prepared;
  }
  app.install<ImClient>(std::make_shared<LocalImClient>(app, transport, std::make_unique<WavImAudioDevice>(app)));
}

}  // namespace

void installClientServices(Application& app) {
  app.install<HttpTransport>(std::make_shared<CurlTransport>(app));
  app.install<TextMetrics>(std::make_shared<PangoTextMetrics>(app));
  // One object is installed under two types, so code asking for UrlAndParam and code asking for
  // RequestSigner share the same signer.
  auto signer = std::make_shared<UrlAndParam>(app);
  app.install<UrlAndParam>(signer);
  app.install<RequestSigner>(signer);
  installDeviceServices(app);
  installSdkServices(app);
  installServicePages(app);
  installInstantMessaging(app);
  // The controllers are asked for last, when the services above are in place.
  app.shared<UserController>();
  app.shared<PeopleController>();
  app.shared<MessageController>();
  app.shared<FindController>();
}

}  // namespace qzv
