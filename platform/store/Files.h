// File helpers of the stores: whole-file reads, durable atomic replacement,
// removal, and moving a damaged file aside. Free functions that keep no
// state; any thread may call them for files it alone writes.
#pragma once

#include "platform/core/Clock.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace qzv {

// Who may read a file the helpers create: its owner only (0600), or anyone (0644).
enum class FileAccess { ownerOnly, everyone };

// Replaces `path` with `bytes` so that a reader sees the old or the new content,
// never a part: a temporary file beside it, created with `access` from the start,
// is written, flushed to disk and renamed over `path`, then the folder is flushed.
// Returns an empty error code on success; on failure `path` is left as it was.
std::error_code writeFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                                    FileAccess access = FileAccess::everyone);

// Makes `path` a file only its owner may read and write (0600), creating it
// empty when missing, before a library opens it with wider rights; false
// when that failed (a folder in its place, say).
bool makeOwnerOnlyFile(const std::filesystem::path& path);

// The whole content of `path`; nullopt when it is missing or cannot be read.
std::optional<std::string> readFile(const std::filesystem::path& path);

// Removes the file at `path`; true when nothing is left there (also when there was nothing).
bool removeFile(const std::filesystem::path& path);

// Renames `path` to "<name>.corrupt-<UTC time of when>" in the same folder,
// adding "-2", "-3", ... when that name is taken, so no earlier copy is lost.
// Returns the new path, or nullopt when the rename failed.
std::optional<std::filesystem::path> moveAside(const std::filesystem::path& path, TimePoint when);

}  // namespace qzv
