// The feedback page ("意见反馈"), pushed by the about page: a free text sent
// to the service with the send button of the navigation bar. A text of
// blanks and line ends only is refused ("内容不能为空！"); the trimmed text is
// sent through the shared LoginModel. The text is emptied only by a
// successful send; a refused or failed send keeps it.
//
// Owned by its stack. Main-loop thread only.
#pragma once

#include "platform/ui/board/Board.h"

namespace qzv {

class LoginModel;

class FeedBackBoard_iPhone : public Board {
 public:
  static constexpr std::string_view declaredClass = "FeedBackBoard_iPhone";
  explicit FeedBackBoard_iPhone(Application& app);

 protected:
  void createViews() override;
  void willAppear() override;
  // Sends the text typed.
  void rightTouched() override;

 private:
  LoginModel* loginModel_ = nullptr;
};

}  // namespace qzv
