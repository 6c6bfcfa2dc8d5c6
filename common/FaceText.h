// The text rules of the face panels of the comment bar and the composer:
// a face goes to the end of the text; a delete takes the face at the end
// (each face is one code point of two UTF-16 units), else the last
// character, never half of a surrogate pair.
//
// Stateless functions; any thread.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qzv {

class FaceText {
 public:
  // `text` less its last face or character; empty stays empty.
  static std::string deleteLast(std::string_view text, const std::vector<std::string>& faces);
  // Whether `text` is at least 3 units long and ends with one of `faces`.
  static bool endsWithFace(std::string_view text, const std::vector<std::string>& faces);
};

}  // namespace qzv
