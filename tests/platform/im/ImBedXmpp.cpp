// The bed of a Prosody server started for the test: XmppTestBed, where
// waiting is waiting on the transports with a deadline.
#include "tests/platform/im/ImBed.h"
#include "tests/platform/im/xmpp/XmppTestBed.h"

namespace qzv::test {
namespace {

class XmppBed final : public ImBed {
 public:
  Client& client(const std::string& name) override { return bed_.client(name); }
  Client& signedIn(const std::string& name) override { return bed_.signedIn(name); }
  Client& restart(const std::string& name) override { return bed_.restart(name); }
  bool waitFor(const std::function<bool()>& done) override { return bed_.waitFor(done); }
  void runReady() override { bed_.runReady(); }
  std::filesystem::path serviceFolder() const override { return bed_.serverFolder(); }
  // The server's clock is the machine's.
  void letASecondPass() override {}

 private:
  XmppTestBed bed_;
};

}  // namespace

ImBedKind xmppBed() {
  return {"Xmpp", [] { return std::unique_ptr<ImBed>(std::make_unique<XmppBed>()); }};
}

}  // namespace qzv::test
