// The common questions page of the server ("/ClientUser/qus_cate.html") in a
// web view under a progress bar. Its navigation bar has two buttons on the
// left: back, which goes back in the page's history and pops the board from
// the first page, and close, which pops the board from any page.
//
// Owned by its stack. Main-loop thread only.
#pragma once

#include "shell/WebPageBoard.h"

namespace qzv {

class QuestionBoard_iPhone : public WebPageBoard {
 public:
  static constexpr std::string_view declaredClass = "QuestionBoard_iPhone";
  explicit QuestionBoard_iPhone(Application& app);

  // Back one page in the web view's history, or pops the board from the first.
  void goBack();
  // Pops the board.
  void closeBack();

 protected:
  void showLeftButtons() override;
};

}  // namespace qzv
