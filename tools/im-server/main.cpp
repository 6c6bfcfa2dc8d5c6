// qzv-im-server: a Prosody server for a development run.
//   qzv-im-server --folder DIR [--domain NAME] [--accounts FILE] [--conversations FILE]
// registers the accounts of FILE ({"accounts": [{"username", "password"}]}),
// sends the sample conversations of --conversations as those accounts once
// for a new DIR (see ProsodySampleConversations), prints
// "listening 127.0.0.1 PORT FILES" (FILES: the file share's web address)
// once clients may connect, and runs until it is sent SIGTERM or SIGINT.
#include "platform/core/Json.h"
#include "platform/store/Files.h"
#include "tools/im-server/ProsodySampleConversations.h"
#include "tools/im-server/ProsodyServer.h"

#include <signal.h>

#include <cstdio>
#include <cstring>
#include <iostream>

int main(int argc, char** argv) {
  std::string folder, domain = "qzv.local", accounts, conversations;
  for (int i = 1; i + 1 < argc; i += 2) {
    if (std::strcmp(argv[i], "--folder") == 0) folder = argv[i + 1];
    else if (std::strcmp(argv[i], "--domain") == 0) domain = argv[i + 1];
    else if (std::strcmp(argv[i], "--accounts") == 0) accounts = argv[i + 1];
    else if (std::strcmp(argv[i], "--conversations") == 0) conversations = argv[i + 1];
  }
  if (folder.empty()) {
    std::cerr << "usage: qzv-im-server --folder DIR [--domain NAME] [--accounts FILE] [--conversations FILE]\n";
    return 2;
  }
  sigset_t stopping;
  sigemptyset(&stopping);
  sigaddset(&stopping, SIGTERM);
  sigaddset(&stopping, SIGINT);
  pthread_sigmask(SIG_BLOCK, &stopping, nullptr);
  try {
    qzv::ProsodyServer server(folder, domain, qzv::ProsodyServer::Storage::kept);
    if (!accounts.empty()) {
      auto text = qzv::readFile(accounts);
      auto parsed = text ? qzv::parseJson(*text) : std::nullopt;
      const qzv::Json* list = parsed ? qzv::member(*parsed, "accounts") : nullptr;
      if (!list || !list->is_array()) {
        std::cerr << "qzv-im-server: " << accounts << " holds no \"accounts\" list\n";
        return 1;
      }
      for (const auto& entry : *list)
        if (!server.addAccount(qzv::textAt(entry, "username"), qzv::textAt(entry, "password"))) {
          std::cerr << "qzv-im-server: cannot register " << qzv::textAt(entry, "username") << "\n";
          return 1;
        }
    }
    if (!server.start()) {
      std::cerr << "qzv-im-server: prosody did not start:\n" << server.problem() << "\n";
      return 1;
    }
    if (!accounts.empty() && !conversations.empty()) {
      // Without them chat still works: the server runs on.
      auto sent = qzv::ProsodySampleConversations::seed(server, folder, accounts, conversations);
      if (!sent)
        std::cerr << "qzv-im-server: the sample conversations were not sent: " << sent.error().description << "\n";
    }
    std::printf("listening 127.0.0.1 %d %s\n", server.clientPort(), server.settings().shareUrl.c_str());
    std::fflush(stdout);
    int signal = 0;
    sigwait(&stopping, &signal);
  } catch (const std::exception& failure) {
    std::cerr << "qzv-im-server: " << failure.what() << "\n";
    return 1;
  }
  return 0;
}
