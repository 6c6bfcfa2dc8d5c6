// Folders of the client's data: every level this creates is its owner's
// alone (0700), as the files in it are (0600). Levels that exist are left
// as they are.
//
// Stateless; any thread.
#pragma once

#include <filesystem>
#include <system_error>

namespace qzv {

// Creates `folder` and its missing parents, each new one with mode 0700.
// Returns an empty error code when the folder exists afterwards.
std::error_code createOwnerOnlyFolders(const std::filesystem::path& folder);

}  // namespace qzv
