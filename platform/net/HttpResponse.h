// The outcome of one HTTP transfer: the status and body that arrived, or the
// kind of failure that stopped it. A plain value type; any thread.
#pragma once

#include <string>

namespace qzv {

// tooLarge: the body passed the reply limit and the transfer was stopped.
enum class HttpError { none, timeout, connection, cancelled, tooLarge, other };

struct HttpResponse {
  // The HTTP status; 0 when no response arrived.
  long status = 0;
  std::string body;
  HttpError error = HttpError::none;
  // The transport's description of a failure, for diagnosis; never logged
  // because it may name the request's address.
  std::string errorText;

  // A response arrived and its status is 200.
  bool isOk() const { return error == HttpError::none && status == 200; }
};

// "timeout", "connection", ... for log lines and test messages.
const char* httpErrorName(HttpError error);

}  // namespace qzv
