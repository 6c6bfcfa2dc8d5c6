// The weight of a text against the length limits of nicknames, posts,
// comments and descriptions: the number of non-zero bytes of its UTF-16 form.
// A stateless function, callable from any thread.
#pragma once

#include <string_view>

namespace qzv {

// Each UTF-16 code unit of `utf8` weighs 2 when both its bytes are non-zero
// ("中"), 1 when one is zero ("a", "一" U+4E00).
int convertToInt(std::string_view utf8);

}  // namespace qzv
