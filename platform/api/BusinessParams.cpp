/*
 * Collects the values and files of one call in vectors, which keep the order of first addition.
 * The pointer and optional overloads drop absent values and pass the rest to the Json overload,
 * which settles nulls and duplicates.
 */
#include "platform/api/BusinessParams.h"

#include <fstream>
#include <iterator>

namespace qzv {

void BusinessParams::add(std::string key, const Json* value) {
  if (value) add(std::move(key), *value);
}

void BusinessParams::add(std::string key, Json value) {
  if (value.is_null()) return;
  // A repeated key keeps its first place: adding a=1, b=2, a=3 leaves a=3, b=2. A null never gets
  // this far, so it cannot clear an earlier value.
  for (auto& [existing, held] : values_)
    if (existing == key) {
      held = std::move(value);
      return;
    }
  values_.emplace_back(std::move(key), std::move(value));
}

void BusinessParams::add(std::string key, const std::optional<std::string>& value) {
  if (value) add(std::move(key), Json(*value));
}

bool BusinessParams::addFile(std::string field, const std::filesystem::path& path, std::string fileName,
                             std::optional<std::string> contentType) {
  std::error_code error;
  // With the error code, a path that cannot be examined returns false instead of throwing.
  if (!std::filesystem::is_regular_file(path, error)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return false;
  files_.push_back(HttpFilePart{std::move(field), std::move(fileName), std::move(contentType), std::move(bytes)});
  return true;
}

// The pointer leads into values_, so a later add() may invalidate it.
const Json* BusinessParams::find(std::string_view key) const {
  for (const auto& [existing, value] : values_)
    if (existing == key) return &value;
  return nullptr;
}

}  // namespace qzv
