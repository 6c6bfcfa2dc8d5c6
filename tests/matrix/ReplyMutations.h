// The replies the reply matrix feeds one operation: a "Success" envelope
// alone, then the operation's well-formed reply changed in one place each
// (one key at any depth; a list stands for its rows through its first
// one): the value null, of another kind (text, number, list, object), a list
// emptied, a text of 10,000 characters, and numbers (or numeric texts) of
// 1e300 and 99999999999999999. "msgInfo" stays "Success", so that every
// reply reaches the handler.
#pragma once

#include "platform/core/Json.h"

#include <string>
#include <vector>

namespace qzv::test {

struct ReplyCase {
  std::string what;  // "Success alone", "/productArray/0/product_id = null", ...
  Json body;
};

// The cases for `sample`, a reply envelope (any JSON; not an object gives
// "Success alone" only).
std::vector<ReplyCase> replyCases(const Json& sample);

}  // namespace qzv::test
