// How the message store keeps a body: one column of the messages table per
// field, the local files by name inside the store's files folder. A row whose
// columns do not make a readable body (type 0 keeps an earlier body that could
// not be read, its stored text in "text") reads as nothing. Stateless; any
// thread.
#pragma once

#include "platform/im/ImDatabase.h"
#include "platform/im/ImMessage.h"

#include <filesystem>
#include <optional>
#include <string_view>

namespace qzv::imbody {

// The body columns in order, for column lists of SELECT and INSERT.
inline constexpr std::string_view columns =
    "body_type, text, name, remote, thumbnail_remote, local, thumbnail_local, state, thumbnail_state, width, "
    "height, thumbnail_width, thumbnail_height, duration, latitude, longitude, address";
inline constexpr int columnCount = 17;
// Their definitions, for CREATE TABLE.
inline constexpr std::string_view definitions =
    "body_type INTEGER NOT NULL, text TEXT NOT NULL DEFAULT '', name TEXT NOT NULL DEFAULT '', "
    "remote TEXT NOT NULL DEFAULT '', thumbnail_remote TEXT NOT NULL DEFAULT '', local TEXT NOT NULL DEFAULT '', "
    "thumbnail_local TEXT NOT NULL DEFAULT '', state INTEGER NOT NULL DEFAULT 1, "
    "thumbnail_state INTEGER NOT NULL DEFAULT 1, width INTEGER NOT NULL DEFAULT 0, "
    "height INTEGER NOT NULL DEFAULT 0, thumbnail_width INTEGER NOT NULL DEFAULT 0, "
    "thumbnail_height INTEGER NOT NULL DEFAULT 0, duration INTEGER NOT NULL DEFAULT 0, "
    "latitude REAL NOT NULL DEFAULT 0, longitude REAL NOT NULL DEFAULT 0, address TEXT NOT NULL DEFAULT ''";

// Binds the fields of `body`'s kind to parameters `first` .. `first` + 16;
// the others get their defaults.
void bind(ImDatabase::Statement& statement, int first, const ImMessageBody& body);
// Binds a body that could not be read, keeping its stored text.
void bindUnreadable(ImDatabase::Statement& statement, int first, std::string_view stored);
// The body in columns `first` .. `first` + 16, or nullopt when they do not
// hold one.
std::optional<ImMessageBody> read(const ImDatabase::Statement& row, int first,
                                  const std::filesystem::path& filesFolder);

}  // namespace qzv::imbody
