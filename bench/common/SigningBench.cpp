// Signing a typical ten-key request beside a bare MD5 of the same digest
// input: the signer should cost a small factor of the digest itself.
#include "bench/support/BenchFolder.h"
#include "common/UrlAndParam.h"

#include <benchmark/benchmark.h>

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

void BM_SignTypicalRequest(benchmark::State& state) {
  BenchClient client;
  UrlAndParam& signer = client.app.shared<UrlAndParam>();
  for (auto _ : state) {
    benchmark::DoNotOptimize(signer.getUrlAndParams(typicalRequest));
    client.app.log().clear();
  }
}
BENCHMARK(BM_SignTypicalRequest);

void BM_Md5OfTheSameDigestInput(benchmark::State& state) {
  BenchClient client;
  std::string secret = client.app.settings().text("app_secret");
  Json request = typicalRequest;
  Json system = client.app.shared<UrlAndParam>().getUrlAndParams(typicalRequest);
  for (const auto& [key, value] : system.items()) request[key] = value;
  request.erase("sign");
  // The digest input the signer builds: the secret, the sorted pairs, the secret.
  std::vector<std::string> keys;
  for (const auto& [key, value] : request.items()) keys.push_back(key);
  std::sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return signatureKeyLess(a, b); });
  std::string input = secret;
  for (const std::string& key : keys) input += key + asText(request[key]);
  input += secret;
  for (auto _ : state) benchmark::DoNotOptimize(UrlAndParam::md5(input));
}
BENCHMARK(BM_Md5OfTheSameDigestInput);

}  // namespace
}  // namespace qzv
