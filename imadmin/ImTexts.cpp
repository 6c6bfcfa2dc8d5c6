/*
 * Looks texts up by key in the application's shared string table and fills their places.
 */
#include "imadmin/ImTexts.h"

#include "common/ObjectFormat.h"
#include "platform/core/Application.h"
#include "platform/ui/strings/LocalizedStrings.h"

namespace qzv {

std::string ImTexts::text(Application& app, std::string_view key) { return app.shared<LocalizedStrings>().text(key); }

std::string ImTexts::format(Application& app, std::string_view key, std::initializer_list<std::string_view> arguments) {
  return formatObjects(text(app, key), arguments);
}

// "%@" is tried only when the text has no "%d": with count 3, "%@: %d" becomes "%@: 3". A text
// with neither place comes back unchanged.
std::string ImTexts::formatCount(Application& app, std::string_view key, long count) {
  std::string pattern = text(app, key);
  const std::string number = std::to_string(count);
  for (std::string_view place : {"%d", "%@"}) {
    std::size_t at = pattern.find(place);
    if (at != std::string::npos) return pattern.replace(at, place.size(), number);
  }
  return pattern;
}

}  // namespace qzv
