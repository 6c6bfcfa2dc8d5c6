// Writes a draft as an Internet mail message (.eml): Date, To, an encoded
// UTF-8 Subject, MIME headers and a Base64 body of text/plain or text/html.
// Recipients are checked first, so no address can add a header line.
// Stateless; any thread.
#pragma once

#include "platform/device/DeviceResult.h"
#include "platform/device/MailComposer.h"

#include "platform/core/Clock.h"

#include <string>

namespace qzv {

class MailMessage {
 public:
  // The message text with CRLF line ends, or why the draft cannot be a
  // message (no recipient, a malformed address, libcrypto not loaded).
  static DeviceResult<std::string> format(const MailDraft& draft, TimePoint date);
  // True for a plain address local@domain without spaces, controls or brackets.
  static bool isAddress(const std::string& address);
  // Base64 of `bytes`; throws LibraryError when libcrypto cannot be loaded.
  static std::string base64(std::string_view bytes);
};

}  // namespace qzv
