// The sample server's wallet and payment state, so that the client's
// payments show: the Alipay configuration carries a throwaway RSA key made
// at the first request of a run (none is stored anywhere); each member's
// balance, kept in the SampleStore, starts at the data folder's
// "walletTotal" price, grows by a filed top-up (no payment service reaches
// this machine to confirm one, so filing counts as paid) and shrinks by
// what spend() takes for an order paid from the wallet; top-up records get
// numbered trade numbers. Other calls are the folder's.
//
// Owned by the SampleServer; any thread (calls are serialised).
#pragma once

#include "platform/core/Money.h"
#include "tools/sample-server/ReplyFolder.h"
#include "tools/sample-server/SampleStore.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace qzv {

class SampleWallet {
 public:
  using Params = std::multimap<std::string, std::string>;

  SampleWallet(const ReplyFolder& replies, SampleStore& store) : replies_(replies), store_(store) {}

  // The reply to `method` when the wallet answers it; nullopt otherwise.
  std::optional<std::string> answer(const std::string& method, const Params& params);
  // Takes `amount` from the balance of `uid`; the refusal's text when the
  // balance does not cover it.
  std::optional<std::string> spend(const std::string& uid, Money amount);

 private:
  // Under the lock.
  Money balanceOf(const std::string& uid);
  void setBalance(const std::string& uid, Money balance);
  std::string configuration();

  const ReplyFolder& replies_;
  SampleStore& store_;
  std::mutex mutex_;
  std::string privateKey_;
};

}  // namespace qzv
