/*
 * Builds a label with a fixed look whose text is a sentence template with the nick in place of its
 * marker.
 */
#include "platform/ui/tips/MyLabel.h"

namespace qzv {

namespace {

constexpr std::string_view bannerFormat = "你已被%@拉黑，你发的消息对方无法收到";
constexpr std::string_view placeholder = "%@";

std::string bannerText(std::string_view nick) {
  // The marker is part of the constant, so the search succeeds; the nick is appended, not
  // formatted, so a "%@" inside it stays as written.
  std::size_t at = bannerFormat.find(placeholder);
  std::string text(bannerFormat.substr(0, at));
  text.append(nick).append(bannerFormat.substr(at + placeholder.size()));
  return text;
}

}  // namespace

std::shared_ptr<MyLabel> MyLabel::make(Rect frame, std::string_view nick) { return View::make<MyLabel>(frame, nick); }

MyLabel::MyLabel(Rect frame, std::string_view nick) {
  declareClass("MyLabel");
  setFrame(frame);
  setText(bannerText(nick));
  setBackgroundColor(Color::white(2.0 / 3));
  mutableStyle().textColor = Color::white(1);
  mutableStyle().font = Font{"", 13, false};
  mutableStyle().textAlignment = TextAlignment::center;
}

}  // namespace qzv
