/*
 * Builds a whole mail in memory as one string, headers first and then the body. format drives the
 * rest: it vets each recipient, loads libcrypto, then joins the date, subject and body pieces.
 * Subject and body both pass through base64, so line breaks in them cannot disturb the headers.
 */
#include "platform/device/MailMessage.h"

#include "platform/core/CryptoLibrary.h"

#include <algorithm>
#include <ctime>
#include <vector>

namespace qzv {
namespace {

std::string dateHeader(TimePoint date) {
  std::time_t seconds = std::chrono::system_clock::to_time_t(date);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  // Fixed English names, because strftime would take them from the current locale.
  static constexpr const char* days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static constexpr const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  char text[64];
  std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d +0000", days[utc.tm_wday], utc.tm_mday,
                months[utc.tm_mon], utc.tm_year + 1900, utc.tm_hour, utc.tm_min, utc.tm_sec);
  return text;
}

// The subject as encoded words of at most 45 bytes each, cut between characters.
std::string encodedSubject(const std::string& subject) {
  if (subject.empty()) return "";
  std::string header;
  std::size_t start = 0;
  while (start < subject.size()) {
    std::size_t end = std::min(subject.size(), start + 45);
    while (end < subject.size() && end > start && (static_cast<unsigned char>(subject[end]) & 0xC0) == 0x80) --end;
    // CRLF and a space continue the same header on the next line. A 100-byte ASCII subject becomes
    // words of 45, 45 and 10 bytes; 45 bytes make 60 Base64 characters, 72 with the markers.
    if (!header.empty()) header += "\r\n ";
    header += "=?UTF-8?B?" + MailMessage::base64(std::string_view(subject).substr(start, end - start)) + "?=";
    start = end;
  }
  return header;
}

}  // namespace

std::string MailMessage::base64(std::string_view bytes) {
  // Four characters for each started group of three bytes, plus one for the NUL that
  // EVP_EncodeBlock appends but does not count in its result: 4 bytes need 9.
  std::vector<unsigned char> out(4 * ((bytes.size() + 2) / 3) + 1);
  int length = crypto().EVP_EncodeBlock(out.data(), reinterpret_cast<const unsigned char*>(bytes.data()),
                               static_cast<int>(bytes.size()));
  return std::string(reinterpret_cast<const char*>(out.data()), static_cast<std::size_t>(length));
}

bool MailMessage::isAddress(const std::string& address) {
  auto at = address.find('@');
  if (at == std::string::npos || at == 0 || at + 1 >= address.size() || address.find('@', at + 1) != std::string::npos)
    return false;
  return std::none_of(address.begin(), address.end(), [](unsigned char c) {
    // The first test covers CR and LF. As the parameter is unsigned, UTF-8 bytes from 0x80 up
    // pass; as negative signed values they would fail it.
    return c <= 0x20 || c == 0x7f || c == '<' || c == '>' || c == ',' || c == ';' || c == '"' || c == '(' ||
           c == ')' || c == '\\';
  });
}

DeviceResult<std::string> MailMessage::format(const MailDraft& draft, TimePoint date) {
  if (draft.to.empty()) return DeviceError{"the mail has no recipient"};
  std::string to;
  for (const auto& address : draft.to) {
    if (!isAddress(address)) return DeviceError{"not a mail address: \"" + address + "\""};
    to += (to.empty() ? "" : ", ") + address;
  }
  // The Base64 below needs libcrypto: once it loads, it stays.
  try {
    crypto();
  } catch (const LibraryError& error) {
    return DeviceError{error.what()};
  }
  std::string message = "Date: " + dateHeader(date) + "\r\nTo: " + to + "\r\n";
  if (!draft.subject.empty()) message += "Subject: " + encodedSubject(draft.subject) + "\r\n";
  message += "MIME-Version: 1.0\r\nContent-Type: ";
  message += draft.bodyIsHtml ? "text/html" : "text/plain";
  message += "; charset=UTF-8\r\nContent-Transfer-Encoding: base64\r\n\r\n";
  std::string body = base64(draft.body);
  // 60 body bytes make 80 characters, so lines of 76 and 4; an empty body adds no line.
  for (std::size_t at = 0; at < body.size(); at += 76) message += body.substr(at, 76) + "\r\n";
  return message;
}

}  // namespace qzv
