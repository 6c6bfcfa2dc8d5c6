// The client the account tests run on: the fake server, the real signer
// wrapped so that a test reads the dictionary each call was signed from, and
// helpers to store a member, send through a model and settle.
#pragma once

#include "common/UrlAndParam.h"
#include "platform/api/RequestSigner.h"
#include "tests/support/ApiHarness.h"

#include <filesystem>
#include <string>
#include <vector>

namespace qzv::test {

// The real signer, remembering every dictionary it was given.
class RecordingSigner : public RequestSigner {
 public:
  explicit RecordingSigner(Application& app) : signer_(app) {}
  Json getUrlAndParams(const Json& business) override {
    given.push_back(business);
    return signer_.getUrlAndParams(business);
  }
  std::vector<Json> given;

 private:
  UrlAndParam signer_;
};

// The member the tests sign in: ids as numbers, every profile field set.
Json sampleMember();

class AccountsTestApp : public ApiTestApp {
 public:
  AccountsTestApp();

  RecordingSigner& signer() { return *signer_; }
  // Stores `record` as the signed-in member.
  void storeMember(const Json& record);
  // The stored member's "user_id" as text, or "none".
  std::string storedId();
  // Writes `bytes` to a file of the caches folder and returns its path.
  std::filesystem::path writeCacheFile(const std::string& name, const std::string& bytes);

 private:
  RecordingSigner* signer_;
};

}  // namespace qzv::test
