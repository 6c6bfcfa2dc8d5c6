/*
 * Sets the screen's title and bar when its views are created, and answers the start signal with a
 * greeting.
 */
#include "app/WelcomeBoard.h"

#include "platform/core/Utf16.h"

namespace qzv {

WelcomeBoard::WelcomeBoard(Application& app) : Board(app) {
  declareClass("WelcomeBoard_iPhone");
  handle("CREATE_VIEWS", [this](ViewSignal&) { setTitle("欢迎"); showNavigationBar(); });
  handle("WelcomeBoard_iPhone", "start", &WelcomeBoard::start);
}

void WelcomeBoard::start(ViewSignal&) {
  // Trimmed first, so a nickname of blanks alone counts as empty and gets the prompt.
  std::string nick = trimWhitespace(query("#nick").text());
  query("#greeting").text(nick.empty() ? "请先输入昵称" : "你好，" + nick + "！").show();
}

}  // namespace qzv
