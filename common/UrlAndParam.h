// The request signer: the system parameters and the MD5 signature of every
// call to the server's REST endpoint. One instance per Application
// (app.shared<UrlAndParam>()), installed as its RequestSigner at start-up.
// Nothing of one call reaches the next but the text of the current second
// (and the room of its buffers).
// Main-loop thread only.
//
// The free functions below hold the signing rule itself, so that a server
// (the test fake, the sample server) checks a request with exactly the code
// the client signs it with.
#pragma once

#include "common/DateFormatter.h"
#include "platform/api/RequestSigner.h"
#include "platform/core/Application.h"

#include <openssl/types.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qzv {

// The business keys that take part in a signature, when a request holds them.
// Every other business key travels unsigned.
const std::vector<std::string>& signedBusinessKeys();

// The order of signed keys: by character code, case-sensitive, with runs of
// digits compared by their numeric value ("a2" before "a10").
bool signatureKeyLess(std::string_view a, std::string_view b);

// The 32 upper-case hexadecimal "sign" of a request. `params` is everything
// the request sent (system and business parameters); only "format",
// "app_key", "v", "sign_method", "timestamp", "method" and the present signed
// business keys take part. A present value of any type takes part as its text
// (a null as the empty text).
std::string signatureOf(const Json& params, std::string_view secret);

class UrlAndParam : public RequestSigner {
 public:
  // Reads "app_key" and "app_secret" from the build settings; throws
  // ConfigError when either is missing.
  explicit UrlAndParam(Application& app);
  ~UrlAndParam() override;
  UrlAndParam(const UrlAndParam&) = delete;
  UrlAndParam& operator=(const UrlAndParam&) = delete;

  // The signed system parameters of one call: "sign", "method" (the input's;
  // left out when the input has none), "format", "app_key", "v",
  // "sign_method" and "timestamp" (now, "yyyy-MM-dd HH:mm:ss" in
  // Asia/Shanghai). Writes one debug line with the signed keys, values masked.
  Json getUrlAndParams(const Json& business) override;

  // MD5 of the UTF-8 bytes of `text` as 32 lower-case hexadecimal characters;
  // throws std::runtime_error when the digest is unavailable.
  static std::string md5(std::string_view text);

 private:
  // `now` in Asia/Shanghai; the text is kept for the rest of its second.
  // The formatter (and the time-zone data) is made at the first call.
  const std::string& timestamp(TimePoint now);
  // Per place in the signing order: what the debug line shows of the key,
  // "&key=…" (empty for one of the log's secret keys; "&method=" then takes
  // its value), worked out again when the log has new secret keys.
  const std::vector<std::string>& logFragments();
  // The digest context kept between signatures, made at the first; throws
  // LibraryError or std::runtime_error when the digest is unavailable.
  EVP_MD_CTX* digestContext();

  struct Scratch;
  struct DigestContextFree {
    void operator()(EVP_MD_CTX* context) const;
  };

  Application& app_;
  std::string appKey_;
  std::string appSecret_;
  std::optional<DateFormatter> timestampFormatter_;
  std::chrono::sys_seconds timestampSecond_;
  std::string timestampText_;
  std::unique_ptr<EVP_MD_CTX, DigestContextFree> digestContext_;
  std::unique_ptr<Scratch> scratch_;
  std::vector<std::string> logFragments_;
  std::size_t secretKeysSeen_ = 0;
};

}  // namespace qzv
