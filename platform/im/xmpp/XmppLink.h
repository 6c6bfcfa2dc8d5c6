// One client connection to the instant-messaging server, run on a thread of
// its own: the socket, TLS (required unless the server is on this machine),
// the SASL sign-in, the resource binding and the session; the answers to the
// server's pings; reconnection with a doubling pause after a lost connection.
//
// Owned by one XmppSession. Every public operation may be called from any
// thread except the link's own (open and the waits would never end there);
// the Events and the answers of ask() run on the link's thread.
#pragma once

#include "platform/im/ImError.h"
#include "platform/im/xmpp/XmppSettings.h"
#include "platform/im/xmpp/XmppXml.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>

struct _xmpp_ctx_t;
struct _xmpp_conn_t;

namespace qzv {

class XmppLink {
 public:
  // Why a connection ended. Only `lost` is followed by reconnection attempts.
  enum class End { lost, wrongCredentials, replaced, closed };
  struct Events {
    // Signed in and bound: first and after each reconnection.
    std::function<void()> up;
    // The connection ended.
    std::function<void(End)> down;
    // Each message, presence, and iq request of the server.
    std::function<void(xmppxml::Stanza*)> stanza;
  };
  // The answer of an iq, or null when none came (not connected, connection
  // lost, no answer in time). The stanza lives until the function returns.
  using Answer = std::function<void(xmppxml::Stanza* reply)>;

  // The connection flags for `settings`: TLS is mandatory unless the server
  // is on this machine.
  static long connectionFlags(const XmppSettings& settings);

  XmppLink(XmppSettings settings, std::string jid, std::string password, Events events);
  ~XmppLink();
  XmppLink(const XmppLink&) = delete;
  XmppLink& operator=(const XmppLink&) = delete;

  // Connects and waits for the first sign-in: nullopt, wrongCredentials, or
  // transferFailed (server unreachable or silent, TLS missing where required,
  // libstrophe missing: the description says which).
  // After a failure the link is closed.
  ImFailure open();
  // Ends the connection and the thread; no event follows. Idempotent.
  void close();
  bool isUp() const { return up_.load(); }

  // Sends one stanza when connected; false (nothing sent) otherwise.
  bool send(std::string xml);
  // Sends an iq of id `id` and hands its answer (or null) to `answer`.
  void ask(const std::string& id, std::string xml, Answer answer);
  // Runs `task` on the link's thread.
  void post(std::function<void()> task);
  // A stanza id not used before by this link.
  std::string newId();
  // The signed-in account's address, "node@domain".
  const std::string& jid() const { return jid_; }

 private:
  struct Pending {
    Answer answer;
    std::chrono::steady_clock::time_point deadline;
  };

  void run();
  void connect();
  void dropConnection();
  void expireAnswers(bool all);
  void answer(const std::string& id, xmppxml::Stanza* reply);
  // What libstrophe reports, on the link thread (through XmppLinkCallbacks).
  friend struct XmppLinkCallbacks;
  void connected();
  void disconnected(bool replaced);
  void received(xmppxml::Stanza* stanza);
  void noteAuthFailure() { authFailed_ = true; }

  XmppSettings settings_;
  std::string jid_;
  std::string password_;  // a secret: never logged
  Events events_;

  // Link thread only.
  struct ::_xmpp_ctx_t* ctx_ = nullptr;
  struct ::_xmpp_conn_t* conn_ = nullptr;
  bool connecting_ = false;
  bool everUp_ = false;
  bool authFailed_ = false;
  std::chrono::steady_clock::time_point lostAt_;  // when the server was last lost or out of reach
  static constexpr std::chrono::seconds kRefusalWindow{20};
  bool retrying_ = false;
  std::chrono::milliseconds pause_{0};
  std::chrono::steady_clock::time_point retryAt_;
  std::map<std::string, Pending> pending_;

  std::atomic<bool> up_{false};
  std::atomic<bool> stopping_{false};
  std::atomic<std::uint64_t> nextId_{1};
  std::mutex mutex_;  // guards tasks_ and the first outcome
  std::condition_variable opened_;
  std::deque<std::function<void()>> tasks_;
  bool settled_ = false;
  ImFailure firstOutcome_;
  std::thread thread_;
};

}  // namespace qzv
