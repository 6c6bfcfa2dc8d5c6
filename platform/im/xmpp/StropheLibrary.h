// The libstrophe functions the XMPP transport calls, from the library loaded
// and started (xmpp_initialize) when the first link opens: a run that never
// connects to the instant-messaging server loads neither libstrophe nor the
// TLS library it pulls in. One for the process (StropheLibrary::get(), or
// strophe() for short); the table never changes once made, and the links'
// event loops take turns through runOnce.
#pragma once

#include "platform/core/SharedLibrary.h"

#include <strophe.h>

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace qzv {

class StropheLibrary {
 public:
  // The loaded and started table; throws LibraryError when libstrophe cannot
  // be loaded (and tries again at the next call). Any thread.
  static const StropheLibrary& get();

 private:
  StropheLibrary();
  SharedLibrary library_{"libstrophe.so.0"};
  QZV_LIBRARY_FUNCTION(library_, xmpp_run_once);  // through runOnce alone

 public:
  QZV_LIBRARY_FUNCTION(library_, xmpp_initialize);
  QZV_LIBRARY_FUNCTION(library_, xmpp_ctx_new);
  QZV_LIBRARY_FUNCTION(library_, xmpp_ctx_free);
  QZV_LIBRARY_FUNCTION(library_, xmpp_free);
  QZV_LIBRARY_FUNCTION(library_, xmpp_conn_new);
  QZV_LIBRARY_FUNCTION(library_, xmpp_conn_release);
  QZV_LIBRARY_FUNCTION(library_, xmpp_conn_set_flags);
  QZV_LIBRARY_FUNCTION(library_, xmpp_conn_set_jid);
  QZV_LIBRARY_FUNCTION(library_, xmpp_conn_set_pass);
  QZV_LIBRARY_FUNCTION(library_, xmpp_connect_client);
  QZV_LIBRARY_FUNCTION(library_, xmpp_disconnect);
  QZV_LIBRARY_FUNCTION(library_, xmpp_send);
  QZV_LIBRARY_FUNCTION(library_, xmpp_handler_add);
  QZV_LIBRARY_FUNCTION(library_, xmpp_id_handler_add);
  QZV_LIBRARY_FUNCTION(library_, xmpp_id_handler_delete);
  QZV_LIBRARY_FUNCTION(library_, xmpp_stanza_new_from_string);
  QZV_LIBRARY_FUNCTION(library_, xmpp_stanza_release);
  QZV_LIBRARY_FUNCTION(library_, xmpp_stanza_reply);
  QZV_LIBRARY_FUNCTION(library_, xmpp_stanza_set_type);
  QZV_LIBRARY_FUNCTION(library_, xmpp_stanza_is_tag);
  QZV_LIBRARY_FUNCTION(library_, xmpp_stanza_get_name);
  QZV_LIBRARY_FUNCTION(library_, xmpp_stanza_get_text);
  QZV_LIBRARY_FUNCTION(library_, xmpp_stanza_get_context);
  QZV_LIBRARY_FUNCTION(library_, xmpp_stanza_get_attribute);
  QZV_LIBRARY_FUNCTION(library_, xmpp_stanza_get_children);
  QZV_LIBRARY_FUNCTION(library_, xmpp_stanza_get_next);
  QZV_LIBRARY_FUNCTION(library_, xmpp_stanza_get_child_by_name);
  QZV_LIBRARY_FUNCTION(library_, xmpp_stanza_get_child_by_name_and_ns);

  // xmpp_run_once, in turn with the other contexts of the process, first come
  // first served: two links that answer a SCRAM challenge at the same moment
  // may send wrong proofs, which the server refuses as a wrong password. A
  // process with one link never waits here.
  void runOnce(xmpp_ctx_t* ctx, unsigned long timeoutMs) const;

 private:
  mutable std::mutex turns_;
  mutable std::condition_variable turnEnded_;
  mutable std::uint64_t nextTurn_ = 0;  // the turn the next caller takes
  mutable std::uint64_t turn_ = 0;      // the turn that runs
};

// StropheLibrary::get().
inline const StropheLibrary& strophe() { return StropheLibrary::get(); }

}  // namespace qzv
