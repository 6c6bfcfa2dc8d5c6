/*
 * Starts libcurl while building a function-local static, whose construction is attempted again
 * after a throw.
 */
#include "platform/net/CurlLibrary.h"

namespace qzv {

CurlLibrary::CurlLibrary() {
  if (curl_global_init(CURL_GLOBAL_DEFAULT) != CURLE_OK) throw LibraryError("libcurl could not start");
}

const CurlLibrary& CurlLibrary::get() {
  static const CurlLibrary loaded;
  return loaded;
}

}  // namespace qzv
