// The about page ("关于拾青禾"), pushed by the settings page: the copyright
// notice, a prompt to rate the client in the application store (once the
// store address has come) and the ways to the feedback page, the feature
// introduction, the common questions, the service agreement and the contact
// page. The store address is asked for at every appearance through the
// board's own MessageManageModel; a failed or refused reply keeps the
// address already known. The address opens only when it is an http, https
// or mailto address.
//
// Owned by its stack. Main-loop thread only.
#pragma once

#include "platform/ui/board/Board.h"
#include "platform/ui/dialog/AlertDialogDelegate.h"

#include <memory>
#include <optional>
#include <string>

namespace qzv {

class MessageManageModel;

class AboutBoard_iPhone : public Board, public AlertDialogDelegate {
 public:
  static constexpr std::string_view declaredClass = "AboutBoard_iPhone";
  explicit AboutBoard_iPhone(Application& app);

  // The store address of the last "Success" reply; none until then.
  const std::optional<std::string>& address() const { return address_; }

  // The rating prompt: 1 "去评价" opens the address, 0 "稍后评价" nothing.
  void alertViewClickedButtonAtIndex(AlertDialog& alert, int buttonIndex) override;

 protected:
  void createViews() override;
  void willAppear() override;

 private:
  void addressReply(const ApiReply& reply);
  void askForRating();
  void push(std::shared_ptr<Board> board);

  MessageManageModel* messageManageModel_ = nullptr;
  std::optional<std::string> address_;
};

}  // namespace qzv
