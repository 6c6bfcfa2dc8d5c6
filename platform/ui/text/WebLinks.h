// Finds the web links (http and https addresses) in a text, for chat bubbles
// and other texts that underline and open them. Other schemes are left as
// plain text. Stateless; any thread.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace qzv {

// A range of a text in UTF-16 code units.
struct TextRange {
  std::size_t start = 0;
  std::size_t length = 0;
  bool operator==(const TextRange&) const = default;
  bool contains(std::size_t index) const { return index >= start && index < start + length; }
};

// A web link of a text: where it stands and the address it names.
struct TextLink {
  TextRange range;
  std::string address;
  bool operator==(const TextLink&) const = default;
};

class WebLinks {
 public:
  // Every "http://" or "https://" address in `text` (scheme in any case),
  // running to the first character no address holds, without trailing
  // sentence punctuation. An address needs at least one character after
  // the scheme.
  static std::vector<TextLink> find(std::string_view text);
};

}  // namespace qzv
