// The tables of the message store and the move of an earlier file to them.
// Version 1 kept each body as one JSON text; version 2 keeps its fields as
// columns (ImBodyColumns); version 3 takes a message id as unique within its
// conversation and sender only, no longer across the store. Called by
// ImStore, which serialises access.
#pragma once

#include "platform/im/ImDatabase.h"

#include <filesystem>
#include <string>
#include <string_view>

namespace qzv::imschema {

inline constexpr int currentVersion = 3;
// The first version whose messages table has the current columns.
inline constexpr int firstColumnsVersion = 2;

// The message columns the store reads, in order; the body's columns start at
// `firstBodyColumn`.
const std::string& messageColumns();
inline constexpr int firstBodyColumn = 9;

// Creates the tables of a new file, or moves an earlier file to the current
// tables in one transaction, every row kept: when that fails, the file is
// left as it was and ImDatabaseError is thrown.
void open(ImDatabase& db, const std::filesystem::path& filesFolder);

// The user_version of database `schema` ("main" or an attached name).
int versionOf(ImDatabase& db, std::string_view schema);

// Copies the messages of the version-1 table `source` that `messages` lacks,
// bodies moved into their columns; answers how many were copied. `keepSeq`
// keeps their order numbers. Runs inside the caller's transaction.
int copyVersionOneMessages(ImDatabase& db, std::string_view source, bool keepSeq,
                           const std::filesystem::path& filesFolder);

}  // namespace qzv::imschema
