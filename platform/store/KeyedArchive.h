// The keyed archive: a dictionary or list tree kept under a root key, in a
// self-describing JSON form of this client:
//   {"archive": "keyed", "version": 1, "root": <root key>, "value": <tree>}
// Stateless; any thread.
#pragma once

#include "platform/core/Json.h"

#include <optional>
#include <string_view>

namespace qzv {

// The archive of `tree` under `rootKey`; nullopt when the tree is not a
// dictionary or a list.
std::optional<Json> makeKeyedArchive(std::string_view rootKey, const Json& tree);

// The tree kept under `rootKey`; nullopt when `archive` is not a readable
// keyed archive or holds another root key.
std::optional<Json> readKeyedArchive(std::string_view rootKey, const Json& archive);

}  // namespace qzv
