// Percent-encoding of request values. A value is escaped from its UTF-8
// bytes: every byte outside the unreserved set (letters, digits, "-", ".",
// "_", "~") becomes "%XX", so "!*'();:@&=+$,/?%#[]", spaces and the "+", "/"
// and "=" of Base64 all travel escaped. The escaping is libcurl's, loaded at
// the first call (LibraryError when it cannot be). Any thread.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace qzv {

// One value (or key) escaped for a query string or a form body.
std::string percentEscape(std::string_view utf8);

// "k1=v1&k2=v2" with every key and value escaped, in the given order: the
// query string of a GET (after the "?") and the body of a form POST.
std::string encodeFields(const std::vector<std::pair<std::string, std::string>>& fields);

}  // namespace qzv
