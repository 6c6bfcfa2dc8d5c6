/*
 * A transfer waits in pending_ until a task posted to the loop reaches deliver(), which looks up
 * the answer only then, so one set after start() still counts. Delivery and cancel() both remove
 * the entry, so a completion runs at most once and a late task finds nothing.
 */
#include "tests/support/render/FakeWebServer.h"

namespace qzv::test {

void FakeWebServer::answer(const std::string& address, long status, std::string body) {
  HttpResponse response;
  response.status = status;
  response.body = std::move(body);
  answers_[address] = std::move(response);
}

TransferId FakeWebServer::start(HttpRequest request, Completion completion) {
  TransferId id = next_++;
  ++total_;
  ++counts_[request.url];
  pending_[id] = Pending{request.url, std::move(completion)};
  // The hold is checked only here; holding an address later does not stop a delivery already
  // posted.
  if (!held_.count(request.url)) app_.loop().post([this, id] { deliver(id); });
  return id;
}

void FakeWebServer::release(const std::string& address) {
  held_.erase(address);
  for (auto& [id, pending] : pending_)
    if (pending.address == address) app_.loop().post([this, id = id] { deliver(id); });
}

void FakeWebServer::deliver(TransferId id) {
  auto pending = pending_.find(id);
  if (pending == pending_.end()) return;
  Pending done = std::move(pending->second);
  // Removed before the completion runs, which may itself start or cancel transfers.
  pending_.erase(pending);
  HttpResponse response;
  if (auto found = answers_.find(done.address); found != answers_.end())
    response = found->second;
  else
    response.status = 404;
  done.completion(std::move(response));
}

void FakeWebServer::cancel(TransferId id) {
  if (pending_.erase(id)) ++cancelled_;
}

int FakeWebServer::transfers(const std::string& address) const {
  auto found = counts_.find(address);
  return found == counts_.end() ? 0 : found->second;
}

}  // namespace qzv::test
