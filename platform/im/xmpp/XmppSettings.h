// Where the instant-messaging server is and how the client addresses it: the
// host and port of its client connections, the account domain, and the
// domain and web address of its file share. Read from the build settings
// ("im_xmpp_host", "im_xmpp_port", "im_xmpp_domain", "im_xmpp_share",
// "im_xmpp_files"); a plain value, any thread.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace qzv {

class BuildSettings;

struct XmppSettings {
  std::string host;
  int port = 5222;
  std::string domain;
  std::string shareDomain;  // empty: "share." + domain
  // The web address of the file share's files, ending in "/"; empty: no
  // files (also when isAllowedShareAddress refuses the one configured).
  std::string shareUrl;
  // Each connection of one account takes this resource, so that a second
  // sign-in replaces the first and the first hears of it.
  std::string resource = "qzv";
  // Bounds each answer the client waits for.
  std::chrono::milliseconds answerTimeout{10'000};
  // The most occupants a new group takes.
  int maxGroupUsers = 200;
  // The first and the longest pause between reconnection attempts.
  std::chrono::milliseconds firstRetry{250};
  std::chrono::milliseconds longestRetry{30'000};

  // The settings of `settings`, or nullopt when no server host is set (the
  // in-process service is used then).
  static std::optional<XmppSettings> fromSettings(const BuildSettings& settings);

  std::string share() const { return shareDomain.empty() ? "share." + domain : shareDomain; }
  // Plain authentication is allowed only to a server on this machine.
  bool isLoopback() const;
};

// Whether `host` names this machine: 127.0.0.0/8, ::1 or "localhost".
bool isLoopbackHost(const std::string& host);

// Whether files may travel through the file-share address `url`: https, or
// http to this machine alone, as beyond it the connection itself is TLS. An
// address with credentials in it is refused.
bool isAllowedShareAddress(std::string_view url);

}  // namespace qzv
