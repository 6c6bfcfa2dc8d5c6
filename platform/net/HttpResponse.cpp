/*
 * Turns a transfer's failure kind into fixed text; a value outside the enum passes the switch and
 * also reads "other".
 */
#include "platform/net/HttpResponse.h"

namespace qzv {

const char* httpErrorName(HttpError error) {
  switch (error) {
    case HttpError::none: return "none";
    case HttpError::timeout: return "timeout";
    case HttpError::connection: return "connection";
    case HttpError::cancelled: return "cancelled";
    case HttpError::tooLarge: return "too large";
    case HttpError::other: return "other";
  }
  return "other";
}

}  // namespace qzv
