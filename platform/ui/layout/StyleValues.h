// Readers of the CSS value forms the templates and inline styles use:
// lengths ("12px", "12", "50%", "125.000000"), colours ("#rgb", "#rrggbb",
// "#rrggbbaa", "rgb(1,2,3)", "rgba(1,2,3,0.5)", names), "url(x.png)",
// flags and numbers. Each returns nullopt for a value it does not accept.
// Stateless; any thread.
#pragma once

#include "platform/ui/layout/Length.h"
#include "platform/ui/view/Color.h"
#include "platform/ui/view/ImageRef.h"

#include <optional>
#include <ranges>
#include <string>
#include <string_view>
#include <vector>

namespace qzv {

struct StyleValues {
  // "auto" is an unset length.
  static std::optional<Length> length(std::string_view text);
  static std::optional<Color> color(std::string_view text);
  // "url(x.png)", "url('x.png')" or a bare name, as a picture: an http(s)
  // address is remote, an absolute path a file, anything else a resource name.
  static std::optional<ImageRef> image(std::string_view text);
  // yes/no, true/false, on/off, 1/0.
  static std::optional<bool> flag(std::string_view text);
  static std::optional<double> number(std::string_view text);
  static std::optional<int> integer(std::string_view text);
  // The text without surrounding white space and one pair of matching quotes.
  static std::string unquoted(std::string_view text);
  // Splits at white space outside parentheses ("1px solid rgb(1, 2, 3)").
  static std::vector<std::string> words(std::string_view text);
  static std::string trimmed(std::string_view text);
  static std::string lower(std::string_view text);
  // The value paired with the word `text` is (trimmed, in any case) in
  // `choices`, a range of (word, value) pairs; nullopt for another word.
  template <class Choices>
  static auto choice(std::string_view text, const Choices& choices) {
    using Value = typename std::ranges::range_value_t<Choices>::second_type;
    std::string word = lower(trimmed(text));
    for (const auto& [name, value] : choices)
      if (name == word) return std::optional<Value>(value);
    return std::optional<Value>();
  }
};

}  // namespace qzv
