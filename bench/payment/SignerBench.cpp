// Signing a checkout's order string, as the tap waits for it: the signer
// (PEM text, key read and checked, SHA-1 and RSA, Base64 and escaping) with
// 2048- and 4096-bit keys, beside a bare OpenSSL signature of the same text
// with the key already read, in the same run.
#include "common/Base64.h"
#include "payment/RSADataSigner.h"
#include "platform/core/Log.h"

#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <map>
#include <memory>
#include <vector>

namespace qzv {
namespace {

const std::string orderString =
    R"(partner="2088000000000000"&seller_id="2088000000000000"&out_trade_no="SP_QZV20261219000137")"
    R"(&subject="30191"&body="视频月卡会员卡 新款"&total_fee="9.90"&notify_url="http://127.0.0.1/pay/notify")"
    R"(&service="mobile.securitypay.pay"&payment_type="1"&_input_charset="utf-8"&it_b_pay="30m")"
    R"(&show_url="m.qzv.example")";

struct Key {
  EVP_PKEY* pkey = nullptr;
  std::string base64;
  ~Key() { EVP_PKEY_free(pkey); }
};

const Key& keyOf(int bits) {
  static std::map<int, std::unique_ptr<Key>> keys;
  auto& key = keys[bits];
  if (!key) {
    key = std::make_unique<Key>();
    key->pkey = EVP_RSA_gen(static_cast<unsigned>(bits));
    PKCS8_PRIV_KEY_INFO* info = EVP_PKEY2PKCS8(key->pkey);
    unsigned char* der = nullptr;
    const int length = i2d_PKCS8_PRIV_KEY_INFO(info, &der);
    key->base64 = base64Encoding(Bytes(der, der + length));
    OPENSSL_free(der);
    PKCS8_PRIV_KEY_INFO_free(info);
  }
  return *key;
}

void BM_SignerSignString(benchmark::State& state) {
  const Key& key = keyOf(static_cast<int>(state.range(0)));
  Log log;
  for (auto _ : state) {
    auto signature = makeRsaSigner(key.base64, log)->signString(orderString);
    benchmark::DoNotOptimize(signature);
  }
}

void BM_BareOpenSslSignature(benchmark::State& state) {
  const Key& key = keyOf(static_cast<int>(state.range(0)));
  std::vector<unsigned char> signature(static_cast<std::size_t>(EVP_PKEY_get_size(key.pkey)));
  for (auto _ : state) {
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    std::size_t length = signature.size();
    EVP_DigestSignInit(context, nullptr, EVP_sha1(), nullptr, key.pkey);
    EVP_DigestSign(context, signature.data(), &length, reinterpret_cast<const unsigned char*>(orderString.data()),
                   orderString.size());
    EVP_MD_CTX_free(context);
    benchmark::DoNotOptimize(signature.data());
  }
}

BENCHMARK(BM_SignerSignString)->Arg(2048)->Arg(4096)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareOpenSslSignature)->Arg(2048)->Arg(4096)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qzv
