// One signed-in client of a delivery benchmark: its own Application on a
// folder, with a manual clock, over a given transport, counting what it
// receives (live or from the archive). Throws when the sign-in fails.
#pragma once

#include "platform/im/ImTransport.h"
#include "platform/im/LocalImClient.h"
#include "platform/im/WavImAudioDevice.h"

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

namespace qzv::bench {

class ReceivedCounter : public ImClientDelegate {
 public:
  void didReceiveMessage(const ImMessagePtr&) override { ++received; }
  void didReceiveOfflineMessages(const std::vector<ImMessagePtr>& messages) override {
    received += static_cast<int>(messages.size());
  }
  int received = 0;
};

struct BenchImClient {
  // Signs in as `name` with the password "<name>-pw".
  BenchImClient(const std::filesystem::path& folder, std::shared_ptr<ImTransport> transport, const std::string& name) {
    ApplicationOptions options;
    options.dataDir = folder;
    options.settings = BuildSettings(Json{{"im_app_key", "bench#im"}});
    options.manualClock = true;
    app = std::make_unique<Application>(std::move(options));
    auto client = std::make_shared<LocalImClient>(*app, std::move(transport), std::make_unique<WavImAudioDevice>(*app));
    app->install<ImClient>(client);
    im = client.get();
    im->registerApp(ImAppRegistration{"bench#im", "bench", false});
    im->addDelegate(counter);
    if (!im->login(ImUserName(name), name + "-pw")) throw std::runtime_error("sign-in failed");
  }
  ~BenchImClient() { im->removeDelegate(counter); }
  BenchImClient(const BenchImClient&) = delete;
  BenchImClient& operator=(const BenchImClient&) = delete;

  std::unique_ptr<Application> app;
  LocalImClient* im = nullptr;
  ReceivedCounter counter;
};

}  // namespace qzv::bench
