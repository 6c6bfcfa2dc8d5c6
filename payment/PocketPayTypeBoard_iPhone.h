// The top-up pay ways ("选择充值方式"): the server's pay ways without the
// wallet row, fetched each time the board is about to appear. Alipay files
// a top-up record of the price (its own PocketModel), fetches the merchant
// configuration (shared OrderModel) and pays a signed "CZ_" order through
// the payment client. Purpose "cz" (a wallet top-up) then shows the paid
// top-up; "group" and "custom" (a group's joining fee) add the member to
// the group (shared FindModel) and return to the board the join started
// from: the group finder, or the group's page, which fetches the group
// again. A fee paid but not joined is remembered: the next tap sends the
// join alone. One payment runs at a time; taps while one runs send nothing.
// Only the board's own replies act.
//
// Opened by the top-up amount board and through OpenGroupFeePayment.
// Owned by its stack. Main-loop thread only.
#pragma once

#include "payment/MerchantConfig.h"
#include "platform/ui/board/Board.h"

#include <memory>
#include <string>

namespace qzv {

class FindModel;
class ListView;
class OrderModel;
class PocketModel;

class PocketPayTypeBoard_iPhone : public Board {
 public:
  static constexpr std::string_view declaredClass = "PocketPayTypeBoard_iPhone";
  static constexpr const char* failureText = "充值失败!";

  explicit PocketPayTypeBoard_iPhone(Application& app);

  // The amount, decimal text as the opener has it.
  void setPrice(std::string price) { price_ = std::move(price); }
  // "cz" (the default), "group" or "custom".
  void setType(std::string type) { type_ = std::move(type); }
  void setGid(std::string gid) { gid_ = std::move(gid); }

  const Json& payWayArray() const { return payWayArray_; }
  bool isPaying() const { return paying_; }

 protected:
  void load() override;
  void unload() override;
  void createViews() override;
  void deleteViews() override;
  void willAppear() override;

 private:
  bool forGroup() const { return type_ == "group" || type_ == "custom"; }
  void payWaysRead(const ApiReply& reply);
  void recordFiled(const ApiReply& reply);
  void configurationRead(const ApiReply& reply);
  void alipayFinished(bool paid);
  void join();
  void joined(const ApiReply& reply);
  void tapped(ViewSignal& signal);

  std::string price_;
  std::string type_ = "cz";
  std::string gid_;
  Json payWayArray_ = Json::array();
  std::string orderNum_;
  MerchantConfig merchant_;
  OrderModel* orderModel_ = nullptr;
  PocketModel* pocketModel_ = nullptr;
  FindModel* findModel_ = nullptr;
  std::shared_ptr<ListView> list_;
  bool paying_ = false;
  bool feePaid_ = false;
};

}  // namespace qzv
