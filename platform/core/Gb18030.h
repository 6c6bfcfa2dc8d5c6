// Conversion between UTF-8 and GB18030, the Chinese national encoding that
// covers all of Unicode and holds GB2312 as its two-byte area A1A1–FEFE.
// Stateless; any thread.
#pragma once

#include <string>
#include <string_view>

namespace qzv {

// The GB18030 bytes of UTF-8 text; every character is encodable. An
// ill-formed UTF-8 sequence is encoded as U+FFFD.
std::string toGb18030(std::string_view utf8);
// The UTF-8 text of GB18030 bytes. A byte sequence that is not GB18030
// becomes U+FFFD.
std::string fromGb18030(std::string_view gb18030);

}  // namespace qzv
