// The bed of the in-process service: ImTestBed, where waiting is running
// every client until idle.
#include "tests/platform/im/ImBed.h"

namespace qzv::test {
namespace {

class InProcessBed final : public ImBed {
 public:
  Client& client(const std::string& name) override { return bed_.client(name); }
  Client& signedIn(const std::string& name) override { return bed_.signedIn(name); }
  Client& restart(const std::string& name) override { return bed_.restart(name); }
  bool waitFor(const std::function<bool()>& done) override {
    bed_.runAll();
    return done();
  }
  void runReady() override { bed_.runAll(); }
  std::filesystem::path serviceFolder() const override { return bed_.serviceFolder(); }
  void letASecondPass() override { bed_.serviceClock().advance(seconds(1)); }

 private:
  ImTestBed bed_;
};

}  // namespace

ImBedKind inProcessBed() {
  return {"InProcess", [] { return std::unique_ptr<ImBed>(std::make_unique<InProcessBed>()); }};
}

}  // namespace qzv::test
