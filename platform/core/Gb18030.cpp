#include "platform/core/Gb18030.h"

#include <unicode/ucnv.h>
#include <unicode/unistr.h>

#include <stdexcept>

namespace qzv {

namespace {

// Converters are not shareable between threads; opening one reuses the
// library's cached mapping data, so each call takes its own.
icu::LocalUConverterPointer openGb18030() {
  UErrorCode status = U_ZERO_ERROR;
  icu::LocalUConverterPointer converter(ucnv_open("GB18030", &status));
  if (U_FAILURE(status)) throw std::runtime_error("GB18030 converter unavailable");
  return converter;
}

}  // namespace

std::string toGb18030(std::string_view utf8) {
  if (utf8.empty()) return {};
  icu::UnicodeString text =
      icu::UnicodeString::fromUTF8(icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
  icu::LocalUConverterPointer converter = openGb18030();
  // At most four bytes per UTF-16 unit.
  std::string bytes(static_cast<std::size_t>(text.length()) * 4, '\0');
  UErrorCode status = U_ZERO_ERROR;
  int32_t length = ucnv_fromUChars(converter.getAlias(), bytes.data(), static_cast<int32_t>(bytes.size()),
                                   text.getBuffer(), text.length(), &status);
  if (U_FAILURE(status)) throw std::runtime_error("GB18030 encoding failed");
  bytes.resize(static_cast<std::size_t>(length));
  return bytes;
}

std::string fromGb18030(std::string_view gb18030) {
  if (gb18030.empty()) return {};
  icu::LocalUConverterPointer converter = openGb18030();
  // Never more UTF-16 units than bytes.
  std::u16string units(gb18030.size(), u'\0');
  UErrorCode status = U_ZERO_ERROR;
  int32_t length = ucnv_toUChars(converter.getAlias(), units.data(), static_cast<int32_t>(units.size()), gb18030.data(),
                                 static_cast<int32_t>(gb18030.size()), &status);
  if (U_FAILURE(status)) throw std::runtime_error("GB18030 decoding failed");
  std::string utf8;
  icu::UnicodeString(units.data(), length).toUTF8String(utf8);
  return utf8;
}

}  // namespace qzv
