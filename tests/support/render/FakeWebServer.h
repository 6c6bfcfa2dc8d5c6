// A web server behind the HttpTransport interface for image and web view tests: it
// answers each address with the status and bytes the test set (404 for
// others), posted to the main loop like a real transfer, and counts the
// transfers of each address. Held addresses wait until released.
//
// Installed with app.install<HttpTransport>(...). Main-loop thread only.
#pragma once

#include "platform/core/Application.h"
#include "platform/net/HttpTransport.h"

#include <map>
#include <set>
#include <string>

namespace qzv::test {

class FakeWebServer final : public HttpTransport {
 public:
  explicit FakeWebServer(Application& app) : app_(app) {}

  void answer(const std::string& address, long status, std::string body);
  // Transfers of `address` wait until release().
  void hold(const std::string& address) { held_.insert(address); }
  void release(const std::string& address);

  TransferId start(HttpRequest request, Completion completion) override;
  void cancel(TransferId id) override;

  // Transfers started for `address`, cancelled ones included.
  int transfers(const std::string& address) const;
  int totalTransfers() const { return total_; }
  int cancelledCount() const { return cancelled_; }

 private:
  struct Pending {
    std::string address;
    Completion completion;
  };
  void deliver(TransferId id);

  Application& app_;
  std::map<std::string, HttpResponse> answers_;
  std::set<std::string> held_;
  std::map<TransferId, Pending> pending_;
  std::map<std::string, int> counts_;
  TransferId next_ = 1;
  int total_ = 0;
  int cancelled_ = 0;
};

}  // namespace qzv::test
