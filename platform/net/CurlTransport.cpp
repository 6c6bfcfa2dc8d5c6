/*
 * Hands requests to the loop's CurlMulti with its own address as owner, so cancelling reaches only
 * its own transfers.
 */
#include "platform/net/CurlTransport.h"

#include "platform/core/Application.h"
#include "platform/net/CurlMulti.h"

namespace qzv {

CurlTransport::CurlTransport(Application& app) : loop_(app.loop()), maxReplyBytes_(app.settings().maxReplyBytes()) {}

CurlTransport::~CurlTransport() {
  // Without a first request there is no multi handle and nothing to stop.
  if (multi_) multi_->cancelAll(this);
}

TransferId CurlTransport::start(HttpRequest request, Completion completion) {
  if (!multi_) multi_ = CurlMulti::of(loop_);
  return multi_->start(this, std::move(request), maxReplyBytes_, std::move(completion));
}

void CurlTransport::cancel(TransferId id) {
  if (multi_) multi_->cancel(this, id);
}

}  // namespace qzv
