/*
 * Starts libstrophe once for the process and lets event loops run one at a time, in order of
 * arrival, by numbered turns under one mutex.
 */
#include "platform/im/xmpp/StropheLibrary.h"

namespace qzv {

StropheLibrary::StropheLibrary() { xmpp_initialize(); }

const StropheLibrary& StropheLibrary::get() {
  static const StropheLibrary loaded;
  return loaded;
}

void StropheLibrary::runOnce(xmpp_ctx_t* ctx, unsigned long timeoutMs) const {
  std::unique_lock lock(turns_);
  const std::uint64_t mine = nextTurn_++;
  turnEnded_.wait(lock, [&] { return turn_ == mine; });
  // Released while the loop runs, so that later callers can take their numbers; turn_ still holds
  // them back.
  lock.unlock();
  xmpp_run_once(ctx, timeoutMs);
  lock.lock();
  ++turn_;
  lock.unlock();
  // Wakes all waiters, as only the one whose number is up can go on.
  turnEnded_.notify_all();
}

}  // namespace qzv
