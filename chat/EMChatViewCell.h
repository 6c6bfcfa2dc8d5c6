// The chat row the conversation screen shows (see EMChatViewBaseCell), with
// the delivery state of own messages beside the bubble: a spinner while
// delivering, the resend button while pending or failed (it raises
// "kResendButtonTapEventName" with the row), "已读" once the partner read
// it. Rows are at least 50 points high (70 for received group messages,
// which show a name), plus 8.
//
// Owned by its table (EMChatViewCell::make). Main-loop thread only.
#pragma once

#include "chat/EMChatViewBaseCell.h"

namespace qzv {

class ActivitySpinner;
class Button;

class EMChatViewCell : public EMChatViewBaseCell {
 public:
  // A row for the side and type of `model`; call setMessageModel to fill it.
  static std::shared_ptr<EMChatViewCell> make(Application& app, const MessageModel& model,
                                              std::string reuseIdentifier);
  EMChatViewCell(Application& app, const MessageModel& model, std::string reuseIdentifier);

  static Points heightForMessageModel(Application& app, const MessageModel& model);

  // The state views; null on received rows.
  View* activityView() const { return activity_.get(); }
  ActivitySpinner* activtiy() const { return spinner_.get(); }
  Button* retryButton() const { return retry_.get(); }
  Label* hasRead() const { return read_.get(); }

  bool canBecomeFirstResponder() const override { return true; }
  void layoutSubviews() override;

 protected:
  void setupSubviewsForMessageModel(const MessageModel& model) override;

 private:
  void retryButtonPressed();
  void showDeliveryState();

  std::shared_ptr<View> activity_;
  std::shared_ptr<ActivitySpinner> spinner_;
  std::shared_ptr<Button> retry_;
  std::shared_ptr<Label> read_;
};

}  // namespace qzv
