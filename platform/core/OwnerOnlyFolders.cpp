/*
 * Walks up from the wanted folder to the first level that exists, then makes the missing ones from
 * the top down, each with mode 0700.
 */
#include "platform/core/OwnerOnlyFolders.h"

#include <sys/stat.h>

#include <cerrno>
#include <vector>

namespace qzv {

std::error_code createOwnerOnlyFolders(const std::filesystem::path& folder) {
  std::error_code error;
  std::vector<std::filesystem::path> missing;
  for (std::filesystem::path level = folder; !level.empty() && !std::filesystem::exists(level, error);
       level = level.parent_path()) {
    missing.push_back(level);
    // The root is its own parent, so the walk would never end there.
    if (level == level.parent_path()) break;
  }
  // With only /a present, /a/b/c is collected as c, b and made as b, c. EEXIST passes because
  // another process may have made the level meanwhile.
  for (auto level = missing.rbegin(); level != missing.rend(); ++level)
    if (::mkdir(level->c_str(), 0700) != 0 && errno != EEXIST) return {errno, std::generic_category()};
  if (!std::filesystem::is_directory(folder, error)) return error ? error : std::make_error_code(std::errc::not_a_directory);
  return {};
}

}  // namespace qzv
