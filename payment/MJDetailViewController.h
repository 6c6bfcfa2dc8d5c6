// The gift-quantity popup, built from the layout "MJDetailViewController":
// the gift's name, picture and unit price, a count from 1 between minus
// ("#cutButton", disabled at 1) and plus ("#addButton", no upper limit),
// cancel and commit. Commit tells the delegate {"num", "gid"}, cancel tells
// it the popup was cancelled; it computes no total and checks no balance.
// A delegate that is gone is told nothing.
//
// Shown through PopupPresenter, which owns it while it shows; main-loop
// thread only.
#pragma once

#include "platform/core/Json.h"
#include "platform/ui/board/ViewController.h"

#include <memory>

namespace qzv {

class PopDelegate;

class MJDetailViewController : public ViewController {
 public:
  static constexpr std::string_view declaredClass = "MJDetailViewController";
  explicit MJDetailViewController(Application& app);

  void setGiftData(Json gift) { giftData_ = std::move(gift); }
  // `delegate` is told only while `owner` (the object that is the delegate) lives.
  void setPopDelegate(PopDelegate& delegate, std::weak_ptr<SignalResponder> owner);

  int count() const { return count_; }

 protected:
  std::shared_ptr<View> loadView() override;
  void viewWillAppear(bool animated) override;

 private:
  void cut();
  void add();
  void showCount();
  void setMinusEnabled(bool enabled);
  PopDelegate* delegate() const;

  Json giftData_;
  PopDelegate* popDelegate_ = nullptr;
  std::weak_ptr<SignalResponder> delegateOwner_;
  int count_ = 1;
};

}  // namespace qzv
