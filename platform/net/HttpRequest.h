// One HTTP request as the client sends it: a GET with its fields in the query
// string, or a POST with URL-encoded form fields, or a multipart form when it
// carries file parts. A plain value type; any thread.
#pragma once

#include "platform/core/Clock.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace qzv {

enum class HttpMethod { get, post };

// One file of a multipart form.
struct HttpFilePart {
  std::string field;
  std::string fileName;
  std::optional<std::string> contentType;  // none given: the transport's default
  std::string bytes;
};

struct HttpRequest {
  HttpMethod method = HttpMethod::get;
  // Scheme, host, port and path, without a query.
  std::string url;
  // Fields in the order they travel; values are UTF-8 text, encoded by the transport.
  std::vector<std::pair<std::string, std::string>> fields;
  // File parts of a POST; a POST with any is sent as a multipart form.
  std::vector<HttpFilePart> files;
  // Bounds the whole transfer, connection included.
  Duration timeout = seconds(30);

  bool isMultipart() const { return method == HttpMethod::post && !files.empty(); }
};

}  // namespace qzv
