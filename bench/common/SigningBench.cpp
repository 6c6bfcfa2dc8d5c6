// Signing a typical ten-key request beside a bare MD5 of the same digest
// input, in the same run: the signer should cost a small factor of the digest
// itself. The bare MD5 is OpenSSL's one-shot call, and again with the digest
// fetched once (the digest's own floor).
#include "bench/support/BenchFolder.h"
#include "bench/support/SideBySide.h"
#include "common/UrlAndParam.h"

#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <algorithm>
#include <filesystem>

namespace qzv {
namespace {

const Json typicalRequest = {
    {"method", "qzv.item.search.get"}, {"uid", "10086"},      {"pcid", 12},          {"name", "连衣裙"},
    {"min_price", "10.00"},            {"max_price", "200.00"}, {"onsale", 1},       {"order", "price"},
    {"order_way", "asc"},              {"page_no", 1},          {"page_size", 20}};

struct BenchClient {
  BenchClient() : app(options(dataDir.path())) {}
  static ApplicationOptions options(const std::filesystem::path& dataDir) {
    ApplicationOptions options;
    options.dataDir = dataDir;
    options.manualClock = true;
    return options;
  }
  bench::BenchFolder dataDir;
  Application app;
};

// The digest input the signer builds for `request`: the secret, the sorted
// signed pairs, the secret.
std::string digestInputOf(Application& app, const Json& business) {
  std::string secret = app.settings().text("app_secret");
  Json request = business;
  Json system = app.shared<UrlAndParam>().getUrlAndParams(business);
  for (const auto& [key, value] : system.items()) request[key] = value;
  request.erase("sign");
  std::vector<std::string> keys;
  for (const auto& [key, value] : request.items()) keys.push_back(key);
  std::sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return signatureKeyLess(a, b); });
  std::string input = secret;
  for (const std::string& key : keys) input += key + asText(request[key]);
  input += secret;
  return input;
}

// Signing beside one MD5 of the digest input through `digest`.
void signBesideMd5(benchmark::State& state, const EVP_MD* digest) {
  BenchClient client;
  UrlAndParam& signer = client.app.shared<UrlAndParam>();
  const std::string input = digestInputOf(client.app, typicalRequest);
  bench::SideBySide sides(state);
  for (auto _ : state) {
    sides.ours([&] { benchmark::DoNotOptimize(signer.getUrlAndParams(typicalRequest)); });
    sides.baseline([&] {
      unsigned char result[EVP_MAX_MD_SIZE];
      unsigned int length = 0;
      EVP_Digest(input.data(), input.size(), result, &length, digest ? digest : EVP_md5(), nullptr);
      benchmark::DoNotOptimize(result);
    });
    client.app.log().clear();
  }
  sides.report();
}

// Against OpenSSL's plain one-shot MD5 (the digest looked up by the call).
void BM_SignBesideBareMd5(benchmark::State& state) { signBesideMd5(state, nullptr); }
BENCHMARK(BM_SignBesideBareMd5);

// Against the digest alone, fetched once: the floor.
void BM_SignBesideFetchedMd5(benchmark::State& state) {
  EVP_MD* md5 = EVP_MD_fetch(nullptr, "MD5", nullptr);
  signBesideMd5(state, md5);
  EVP_MD_free(md5);
}
BENCHMARK(BM_SignBesideFetchedMd5);

}  // namespace
}  // namespace qzv
