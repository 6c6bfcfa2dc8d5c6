/*
 * Swaps emoji and bracket codes in a text by running through one table, a full replacement pass
 * per row. Both directions read the same rows, so a changed or added row affects sending and
 * receiving alike.
 */
#include "chat/ConvertToCommonEmoticonsHelper.h"

#include "chat/Emoji.h"

#include <array>
#include <cstdint>
#include <utility>

namespace qzv {

namespace {

// The face is a Unicode code point, which Emoji turns into text when a row is applied.
struct CodeRow {
  std::uint32_t face;
  std::string_view code;
};

// The order codes are applied in; no two codes overlap, so it changes nothing.
constexpr std::array<CodeRow, 35> kCodes = {{
    {0x1F60A, "[):]"},  {0x1F603, "[:D]"},  {0x1F609, "[;)]"},  {0x1F62E, "[:-o]"}, {0x1F60B, "[:p]"},
    {0x1F60E, "[(H)]"}, {0x1F621, "[:@]"},  {0x1F616, "[:s]"},  {0x1F633, "[:$]"},  {0x1F61E, "[:(]"},
    {0x1F62D, "[:'(]"}, {0x1F610, "[:|]"},  {0x1F607, "[(a)]"}, {0x1F62C, "[8o|]"}, {0x1F606, "[8-|]"},
    {0x1F631, "[+o(]"}, {0x1F385, "[<o)]"}, {0x1F634, "[|-)]"}, {0x1F615, "[*-)]"}, {0x1F637, "[:-#]"},
    {0x1F62F, "[:-*]"}, {0x1F60F, "[^o)]"}, {0x1F611, "[8-)]"}, {0x1F496, "[(|)]"}, {0x1F494, "[(u)]"},
    {0x1F319, "[(S)]"}, {0x1F31F, "[(*)]"}, {0x1F31E, "[(#)]"}, {0x1F308, "[(R)]"}, {0x1F61A, "[(})]"},
    {0x1F60D, "[({)]"}, {0x1F48B, "[(k)]"}, {0x1F339, "[(F)]"}, {0x1F342, "[(W)]"}, {0x1F44D, "[(D)]"},
}};

void replaceAll(std::string& text, std::string_view from, std::string_view to) {
  // The search goes on behind the inserted text, so a replacement is never replaced again in the
  // same pass. `from` must not be empty: it would match at every position and the loop would not
  // end.
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
}

}  // namespace

std::string ConvertToCommonEmoticonsHelper::convertToCommonEmoticons(std::string_view text) {
  std::string result(text);
  for (const CodeRow& row : kCodes) replaceAll(result, Emoji::emojiWithCode(row.face), row.code);
  return result;
}

std::string ConvertToCommonEmoticonsHelper::convertToSystemEmoticons(std::string_view text) {
  std::string result(text);
  for (const CodeRow& row : kCodes) replaceAll(result, row.code, Emoji::emojiWithCode(row.face));
  return result;
}

// "hi [:D]" becomes "hi 😃", while a number, an object or null gives an empty text instead of an
// exception.
std::string ConvertToCommonEmoticonsHelper::convertValueToSystemEmoticons(const Json& value) {
  return value.is_string() ? convertToSystemEmoticons(value.get_ref<const std::string&>()) : std::string();
}

}  // namespace qzv
