/*
 * Keeps one client connection to an XMPP server alive on a thread of its own. Other threads only
 * append tasks under `mutex_`; the loop in run() executes them and drives libstrophe, whose
 * callbacks arrive on that same thread, so `conn_` and `pending_` are used there without a lock.
 * open() must come first and blocks until the first attempt settles. After that a lost connection
 * is retried with growing pauses, and the owner learns of changes through `events_`.
 */
#include "platform/im/xmpp/XmppLink.h"

#include "platform/im/xmpp/StropheLibrary.h"

#include <cstring>

namespace qzv {

using namespace std::chrono;
using xmppxml::attribute;

struct XmppLinkCallbacks {
  static void connection(xmpp_conn_t*, xmpp_conn_event_t event, int, xmpp_stream_error_t* stream, void* self) {
    auto& link = *static_cast<XmppLink*>(self);
    if (event == XMPP_CONN_CONNECT) return link.connected();
    // Any event other than these two counts as the end of the connection; a conflict error in the
    // stream means another sign-in took its place.
    if (event == XMPP_CONN_RAW_CONNECT) return;
    link.disconnected(stream && stream->type == XMPP_SE_CONFLICT);
  }
  static int stanza(xmpp_conn_t*, xmpp_stanza_t* stanza, void* self) {
    static_cast<XmppLink*>(self)->received(stanza);
    // Nonzero keeps the handler for the next stanza; answer() returns 0 because an id is answered
    // once.
    return 1;
  }
  static int answer(xmpp_conn_t*, xmpp_stanza_t* stanza, void* self) {
    static_cast<XmppLink*>(self)->answer(attribute(stanza, "id"), stanza);
    return 0;
  }
  // libstrophe tells of a refused sign-in only in its log. Nothing of the log
  // is kept: it holds the sign-in exchange.
  static void log(void* self, xmpp_log_level_t, const char* area, const char* message) {
    if (!area || !message) return;
    // This has to be noted before the disconnect event, since disconnected() reads the flag to
    // tell a refusal from a loss.
    if (std::strstr(message, "auth failed") || std::strstr(message, "authentication failed"))
      static_cast<XmppLink*>(self)->noteAuthFailure();
  }
};

XmppLink::XmppLink(XmppSettings settings, std::string jid, std::string password, Events events)
    : settings_(std::move(settings)), jid_(std::move(jid)), password_(std::move(password)), events_(std::move(events)) {}

XmppLink::~XmppLink() { close(); }

ImFailure XmppLink::open() {
  try {
    strophe();
  } catch (const LibraryError& failure) {
    return ImError::make(ImErrorCode::transferFailed, failure.what());
  }
  thread_ = std::thread([this] { run(); });
  std::unique_lock lock(mutex_);
  // The link's own answer timeout ends a silent server; the margin covers the loop.
  if (!opened_.wait_for(lock, settings_.answerTimeout + seconds(2), [this] { return settled_; })) {
    // Settling under the lock keeps a late result from overwriting this outcome.
    firstOutcome_ = ImError::make(ImErrorCode::transferFailed, "the instant-messaging server does not answer");
    settled_ = true;
  }
  ImFailure outcome = firstOutcome_;
  // close() joins a thread that takes `mutex_` on each turn, so holding the lock here would
  // deadlock.
  lock.unlock();
  if (outcome) close();
  return outcome;
}

void XmppLink::close() {
  stopping_ = true;
  // A thread cannot join itself: called from a callback, this only sets the flag and the loop ends
  // later.
  if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
}

// True means queued, not sent: the task drops the stanza if the link has gone down by then or the
// XML does not parse.
bool XmppLink::send(std::string xml) {
  if (!up_) return false;
  post([this, xml = std::move(xml)] {
    if (!conn_ || !up_) return;
    xmpp_stanza_t* stanza = strophe().xmpp_stanza_new_from_string(ctx_, xml.c_str());
    if (!stanza) return;
    strophe().xmpp_send(conn_, stanza);
    strophe().xmpp_stanza_release(stanza);
  });
  return true;
}

// `id` must be the one inside `xml` and unique among waiting requests, since a repeat would
// replace the earlier entry. `answer` runs on the link's thread, with null when the link is down,
// the time runs out or the connection ends.
void XmppLink::ask(const std::string& id, std::string xml, Answer answer) {
  post([this, id, xml = std::move(xml), answer = std::move(answer)]() mutable {
    xmpp_stanza_t* stanza = conn_ && up_ ? strophe().xmpp_stanza_new_from_string(ctx_, xml.c_str()) : nullptr;
    if (!stanza) return answer(nullptr);
    pending_[id] = Pending{std::move(answer), steady_clock::now() + settings_.answerTimeout};
    strophe().xmpp_id_handler_add(conn_, XmppLinkCallbacks::answer, id.c_str(), this);
    strophe().xmpp_send(conn_, stanza);
    strophe().xmpp_stanza_release(stanza);
  });
}

void XmppLink::post(std::function<void()> task) {
  std::lock_guard lock(mutex_);
  tasks_.push_back(std::move(task));
}

std::string XmppLink::newId() { return "q" + std::to_string(nextId_++); }

void XmppLink::run() {
  // The context keeps a pointer to this local, so it must outlive xmpp_ctx_free() below.
  xmpp_log_t log{reinterpret_cast<xmpp_log_handler>(&XmppLinkCallbacks::log), this};
  ctx_ = strophe().xmpp_ctx_new(nullptr, &log);
  connect();
  while (!stopping_) {
    // Swapped out so that tasks run without the lock; a task may call post(), and the new one runs
    // on the next turn.
    std::deque<std::function<void()>> tasks;
    {
      std::lock_guard lock(mutex_);
      tasks.swap(tasks_);
    }
    for (auto& task : tasks) task();
    if (retrying_ && !connecting_ && steady_clock::now() >= retryAt_) connect();
    expireAnswers(false);
    // After tasks the poll does not wait; an idle turn waits up to 5 ms, which is also about how
    // long a new task may sit.
    strophe().runOnce(ctx_, tasks.empty() ? 5 : 0);
  }
  // What was handed over before the close still goes out.
  std::deque<std::function<void()>> last;
  {
    std::lock_guard lock(mutex_);
    last.swap(tasks_);
  }
  for (auto& task : last) task();
  bool wasUp = up_;
  if (conn_ && (wasUp || connecting_)) {
    strophe().xmpp_disconnect(conn_);
    // Lets the closing of the stream go out; bounded, the server may be gone.
    auto until = steady_clock::now() + milliseconds(500);
    while (connecting_ || up_.load()) {
      if (steady_clock::now() > until) break;
      strophe().runOnce(ctx_, 5);
    }
  }
  expireAnswers(true);
  if (conn_) strophe().xmpp_conn_release(conn_);
  conn_ = nullptr;
  strophe().xmpp_ctx_free(ctx_);
  ctx_ = nullptr;
}

long XmppLink::connectionFlags(const XmppSettings& settings) {
  long flags = XMPP_CONN_FLAG_DISABLE_SM;
  // Except with a loopback server, the connection fails rather than go on without TLS.
  if (!settings.isLoopback()) flags |= XMPP_CONN_FLAG_MANDATORY_TLS;
  return flags;
}

void XmppLink::connect() {
  // Each attempt gets a fresh connection object, so flags, credentials and handlers are all set
  // again.
  if (conn_) strophe().xmpp_conn_release(conn_);
  conn_ = strophe().xmpp_conn_new(ctx_);
  strophe().xmpp_conn_set_flags(conn_, connectionFlags(settings_));
  std::string full = jid_ + "/" + settings_.resource;
  strophe().xmpp_conn_set_jid(conn_, full.c_str());
  strophe().xmpp_conn_set_pass(conn_, password_.c_str());
  strophe().xmpp_handler_add(conn_, XmppLinkCallbacks::stanza, nullptr, nullptr, nullptr, this);
  authFailed_ = false;
  retrying_ = false;
  connecting_ = strophe().xmpp_connect_client(conn_, settings_.host.c_str(), static_cast<unsigned short>(settings_.port),
                                    XmppLinkCallbacks::connection, this) == XMPP_EOK;
  // An attempt that cannot even start brings no event, so its end is reported by hand to schedule
  // the next retry.
  if (!connecting_) disconnected(false);
}

void XmppLink::connected() {
  connecting_ = false;
  up_ = true;
  everUp_ = true;
  pause_ = milliseconds(0);
  {
    std::lock_guard lock(mutex_);
    if (!settled_) {
      settled_ = true;
      opened_.notify_all();
    }
  }
  if (events_.up && !stopping_) events_.up();
}

void XmppLink::disconnected(bool replaced) {
  bool wasUp = up_.exchange(false);
  connecting_ = false;
  expireAnswers(true);
  End end = stopping_ ? End::closed : replaced ? End::replaced : authFailed_ ? End::wrongCredentials : End::lost;
  // A server that is starting may refuse a password it took before: for a
  // while after the server was last out of reach, reconnection tries it
  // again, however long the server was away.
  if (wasUp || end == End::lost) lostAt_ = steady_clock::now();
  // A refusal excused here does not renew `lostAt_`, so repeated refusals outlast the window and
  // end the retries.
  if (end == End::wrongCredentials && everUp_ && steady_clock::now() - lostAt_ < kRefusalWindow) end = End::lost;
  {
    std::lock_guard lock(mutex_);
    if (!settled_) {
      settled_ = true;
      firstOutcome_ = end == End::wrongCredentials
                          ? ImError::make(ImErrorCode::wrongCredentials, "wrong user name or password")
                          : ImError::make(ImErrorCode::transferFailed, "cannot reach the instant-messaging server");
      opened_.notify_all();
      // A failed first attempt is reported by open() alone: the loop stops, with no retry and no
      // event.
      stopping_ = true;
      return;
    }
  }
  if (end == End::lost) {
    // With a first retry of 1 s and a longest of 10 s, the pauses run 1, 2, 4, 8, 10, 10;
    // connected() resets them.
    pause_ = pause_.count() == 0 ? settings_.firstRetry : std::min(pause_ * 2, settings_.longestRetry);
    retrying_ = true;
    retryAt_ = steady_clock::now() + pause_;
  }
  // A loss is told once: failed retries after it stay silent unless they end for another reason.
  if ((wasUp || end != End::lost) && events_.down && !stopping_) events_.down(end);
}

void XmppLink::received(xmppxml::Stanza* stanza) {
  const char* name = strophe().xmpp_stanza_get_name(stanza);
  if (!name) return;
  bool iq = std::strcmp(name, "iq") == 0;
  std::string type = attribute(stanza, "type");
  // Answers go to ask(); what is left of the stream's own elements is libstrophe's.
  if (iq && type != "get" && type != "set") return;
  if (!iq && std::strcmp(name, "message") != 0 && std::strcmp(name, "presence") != 0) return;
  if (iq && xmppxml::child(stanza, "ping", "urn:xmpp:ping")) {
    // The reply carries the request's id and goes back to its sender.
    xmpp_stanza_t* pong = strophe().xmpp_stanza_reply(stanza);
    strophe().xmpp_stanza_set_type(pong, "result");
    strophe().xmpp_send(conn_, pong);
    strophe().xmpp_stanza_release(pong);
    return;
  }
  if (events_.stanza) events_.stanza(stanza);
}

void XmppLink::answer(const std::string& id, xmppxml::Stanza* reply) {
  auto found = pending_.find(id);
  if (found == pending_.end()) return;
  // Taken out of the map before the call; a reply whose entry has already expired finds nothing
  // and is ignored.
  Answer answer = std::move(found->second.answer);
  pending_.erase(found);
  answer(reply);
}

void XmppLink::expireAnswers(bool all) {
  auto now = steady_clock::now();
  for (auto it = pending_.begin(); it != pending_.end();) {
    if (!all && it->second.deadline > now) {
      ++it;
      continue;
    }
    Answer answer = std::move(it->second.answer);
    // The handler goes first, while the key is still valid, so a late reply no longer reaches
    // answer().
    if (conn_) strophe().xmpp_id_handler_delete(conn_, XmppLinkCallbacks::answer, it->first.c_str());
    it = pending_.erase(it);
    answer(nullptr);
  }
}

}  // namespace qzv
