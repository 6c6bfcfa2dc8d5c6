// The sample server's wallet and payment state, so that the client's
// payments show: the Alipay configuration carries a throwaway RSA key made
// at the first request of a run (none is stored anywhere); each member's
// balance starts at the data folder's "walletTotal" price, grows by a
// filed top-up (no payment service reaches this machine to confirm one,
// so filing counts as paid) and shrinks by an order paid from the wallet,
// whose amount comes from the order's product and option in the data
// folder; top-up records get numbered trade numbers. Other calls are the
// folder's.
//
// Owned by the SampleServer; any thread (calls are serialised).
#pragma once

#include "platform/core/Money.h"
#include "tools/sample-server/ReplyFolder.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace qzv {

class SampleWallet {
 public:
  using Params = std::multimap<std::string, std::string>;

  explicit SampleWallet(const ReplyFolder& replies) : replies_(replies) {}

  // The reply to `method` when the wallet answers it; nullopt otherwise.
  std::optional<std::string> answer(const std::string& method, const Params& params);

 private:
  Money& balanceOf(const std::string& uid);
  std::string configuration();
  std::optional<Money> priceOf(const std::string& idKey, const std::string& id, const std::string& priceKey) const;

  const ReplyFolder& replies_;
  std::mutex mutex_;
  std::map<std::string, Money> balances_;
  std::map<std::string, Money> orders_;
  std::string privateKey_;
  int trades_ = 0;
};

}  // namespace qzv
