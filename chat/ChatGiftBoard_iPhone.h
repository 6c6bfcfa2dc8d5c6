// The gift sheet over the lower part of a chat: a header "您正在送礼给"
// with the recipient (the chat's title; "选择好友" with a recipient button
// in a group chat, which closes the sheet), a close button, four gift
// pictures that take no taps and a quantity stepper ("#giftMinus",
// "#giftCount", "#giftPlus") that never goes below 1. It sends nothing.
//
// Made with Board::make and presented over the chat (nothing in the
// client opens it). Main-loop thread only.
#pragma once

#include "platform/ui/board/Board.h"

#include <memory>
#include <string>

namespace qzv {

class Button;
class Label;

class ChatGiftBoard_iPhone : public Board {
 public:
  static constexpr std::string_view declaredClass = "ChatGiftBoard_iPhone";
  explicit ChatGiftBoard_iPhone(Application& app);

  void setUserTitle(std::string title) { userTitle_ = std::move(title); }
  const std::string& userTitle() const { return userTitle_; }
  void setIsChatGroup(bool group) { isChatGroup_ = group; }
  bool isChatGroup() const { return isChatGroup_; }
  void setChatter(std::string chatter) { chatter_ = std::move(chatter); }
  const std::string& chatter() const { return chatter_; }

  void close();
  void subtraction();
  void add();
  // Presents the group chooser for `chatter` on a stack of its own (nothing
  // in the sheet calls it).
  void pushGroupView();

 protected:
  void createViews() override;
  void willAppear() override;
  void leftTouched() override;

 private:
  int count() const;

  bool isChatGroup_ = false;
  std::string chatter_;
  std::string userTitle_;
  std::shared_ptr<Label> userLabel_;
  std::shared_ptr<Button> selectUser_;
  std::shared_ptr<Label> countLabel_;
};

}  // namespace qzv
