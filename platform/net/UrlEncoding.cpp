/*
 * Escapes values through libcurl and joins escaped pairs, so a "&" or "=" inside a value is never
 * taken for a separator.
 */
#include "platform/net/UrlEncoding.h"

#include "platform/net/CurlLibrary.h"

#include <climits>
#include <memory>
#include <stdexcept>

namespace qzv {

std::string percentEscape(std::string_view utf8) {
  // curl_easy_escape takes an int length; a larger size would not survive the cast below.
  if (utf8.size() > INT_MAX) throw std::length_error("value too long to escape");
  const CurlLibrary& curl = CurlLibrary::get();
  // libcurl allocated this string, so curl_free must release it.
  std::unique_ptr<char, decltype(curl.curl_free)> escaped(
      curl.curl_easy_escape(nullptr, utf8.data(), static_cast<int>(utf8.size())), curl.curl_free);
  if (!escaped) throw std::bad_alloc();
  return escaped.get();
}

std::string encodeFields(const std::vector<std::pair<std::string, std::string>>& fields) {
  std::string encoded;
  for (const auto& [key, value] : fields) {
    if (!encoded.empty()) encoded += '&';
    encoded += percentEscape(key);
    encoded += '=';
    encoded += percentEscape(value);
  }
  return encoded;
}

}  // namespace qzv
