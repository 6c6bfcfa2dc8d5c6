// The localized texts of the instant-messaging screens, looked up in the
// client's string table at the moment of display (a key the table lacks
// shows as itself). Formats are filled only with arguments: outside text is
// never read as a format. Stateless; main-loop thread only.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace qzv {

class Application;

class ImTexts {
 public:
  ImTexts() = delete;

  static std::string text(Application& app, std::string_view key);
  // The text of `key` with its "%@" places filled by `arguments` in order.
  static std::string format(Application& app, std::string_view key, std::initializer_list<std::string_view> arguments);
  // The text of `key` with its first "%d" (or "%@") place filled by `count`.
  static std::string formatCount(Application& app, std::string_view key, long count);
};

}  // namespace qzv
