// The sample server's replies (tools/sample-server/data) for tests that
// need a well-formed reply of any server method: the variant the request's
// parameters choose, its "{{server}}" turned into an address nobody serves.
// Read once per method and parameters. Main-loop thread only.
#pragma once

#include "platform/core/Json.h"
#include "tools/sample-server/ReplyFolder.h"

#include <map>
#include <optional>
#include <string>

namespace qzv::test {

class SampleReplies {
 public:
  SampleReplies();

  // The reply body to `method` with `params`; nullopt when the folder has none.
  const std::optional<std::string>& bodyFor(const std::string& method,
                                            const std::multimap<std::string, std::string>& params);
  // A reply of `method` whatever its parameters (the plain file, else its
  // first variant), as JSON; null when there is none or it is no JSON.
  Json anyReplyOf(const std::string& method);

 private:
  ReplyFolder folder_;
  std::map<std::string, std::optional<std::string>> bodies_;
};

}  // namespace qzv::test
