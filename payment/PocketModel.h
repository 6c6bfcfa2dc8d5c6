// The wallet model: one per board (Board::bindOwn<PocketModel>()), so two
// boards never see each other's replies. It sends the eight wallet
// operations of PocketController and keeps the part of each succeeded
// reply under its operation's key, replaced whole and emptied (null) when
// a reply, refused or not, lacks it; failed and cancelled messages keep
// nothing. msgInfo() is the last succeeded reply's (ScreenModel). Its
// loaded flag is never set.
//
// Each operation sends one message for `requester` (the board that asks;
// the model when null) with its argument as the input "dict", and returns it.
//
// Main-loop thread only.
#pragma once

#include "payment/PocketController.h"
#include "platform/api/ScreenModel.h"
#include "platform/core/Json.h"
#include "platform/core/Money.h"

#include <optional>
#include <string>

namespace qzv {

class PocketModel : public ScreenModel {
 public:
  explicit PocketModel(Application& app);

  // The balance summary (a WalletSummaryRecord).
  const Sender getWalletTotal{*this, PocketController::getWalletTotal};
  // Files a top-up record: {"wid": the pay way's "way_id", "price": the amount text as typed}.
  const InputSender addRecords{*this, PocketController::addRecords, "dict"};
  // Files a withdrawal: {"acc", "name", "price"}; the price goes out with two decimals.
  const InputSender addCash{*this, PocketController::addCash, "dict"};
  // One page of a list: {"pageNo", "pageSize"} as texts.
  const InputSender getDeposit{*this, PocketController::getDeposit, "dict"};
  const InputSender getCash{*this, PocketController::getCash, "dict"};
  const InputSender getProductIae{*this, PocketController::getProductIae, "dict"};
  const InputSender getGiftIae{*this, PocketController::getGiftIae, "dict"};
  const InputSender getGroupIae{*this, PocketController::getGroupIae, "dict"};

  const Json& walletTotal() const { return walletTotal_; }
  // The balance ("price" of the summary); nullopt when there is none to read.
  std::optional<Money> balance() const;
  // "trade_no" of the last top-up or withdrawal reply ("" when it had none).
  const std::string& trade_no() const { return tradeNo_; }
  const Json& depositRecordsArray() const { return depositRecordsArray_; }
  const Json& cashRecordsArray() const { return cashRecordsArray_; }
  const Json& productIAEArray() const { return productIAEArray_; }
  const Json& giftGiveArray() const { return giftGiveArray_; }
  const Json& groupIAEArray() const { return groupIAEArray_; }

 private:
  Json walletTotal_;
  std::string tradeNo_;
  Json depositRecordsArray_;
  Json cashRecordsArray_;
  Json productIAEArray_;
  Json giftGiveArray_;
  Json groupIAEArray_;
};

}  // namespace qzv
