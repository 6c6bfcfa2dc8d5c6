/*
 * Asks ICU for a locale's hour pattern and percent style and returns them as UTF-8. The clock test
 * is built on the hour pattern, which is kept in a map shared by all callers behind a mutex. ICU
 * failures become fixed fallbacks instead of errors.
 */
#include "platform/core/LocaleFormats.h"

#include <unicode/dtptngen.h>
#include <unicode/locid.h>
#include <unicode/numfmt.h>
#include <unicode/unistr.h>

#include <map>
#include <memory>
#include <mutex>

namespace qzv {

namespace {

icu::Locale localeNamed(std::string_view localeId) {
  if (localeId.empty()) return icu::Locale::getDefault();
  // Copied into a string because ICU needs a null-terminated id, which a string_view does not
  // promise.
  return icu::Locale(std::string(localeId).c_str());
}

std::string utf8(const icu::UnicodeString& text) {
  std::string result;
  text.toUTF8String(result);
  return result;
}

}  // namespace

std::string LocaleFormats::hourPattern(std::string_view localeId) {
  // The pattern generator takes long to make, and a locale's data stays as it is.
  static std::mutex mutex;
  static std::map<std::string, std::string, std::less<>> known;
  icu::Locale locale = localeNamed(localeId);
  // Held while the generator is made, so threads asking for the same new locale at once make it
  // one time.
  std::lock_guard lock(mutex);
  // Keyed by the name ICU gives the locale, so the empty id shares the entry of the default
  // locale, and a changed default finds its own.
  if (auto found = known.find(locale.getName()); found != known.end()) return found->second;
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::DateTimePatternGenerator> generator(icu::DateTimePatternGenerator::createInstance(locale, status));
  // The fallback is returned without being stored, so a later call tries again.
  if (U_FAILURE(status)) return "HH";
  icu::UnicodeString pattern = generator->getBestPattern(icu::UnicodeString(u"j"), status);
  if (U_FAILURE(status)) return "HH";
  return known[locale.getName()] = utf8(pattern);
}

bool LocaleFormats::usesTwelveHourClock(std::string_view localeId) {
  bool quoted = false;
  for (char c : hourPattern(localeId)) {
    // A doubled quote, which stands for a literal quote, flips the flag twice and leaves it as it
    // was. The "a" in "HH 'a'" is therefore skipped, while "h a" returns true.
    if (c == '\'')
      quoted = !quoted;
    else if (c == 'a' && !quoted)
      return true;
  }
  return false;
}

std::string LocaleFormats::percentText(double fraction, std::string_view localeId) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::NumberFormat> format(icu::NumberFormat::createPercentInstance(localeNamed(localeId), status));
  if (U_FAILURE(status)) return {};
  icu::UnicodeString text;
  format->format(fraction, text);
  return utf8(text);
}

}  // namespace qzv
