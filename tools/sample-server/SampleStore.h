// What members did on the sample server, kept in one SQLite file so that it
// outlives a run: records as JSON by kind and id (a product, an order, a
// follow, a member's edits), numbered counters, and uploaded files by path.
// A record enters the store when a member first changes it; until then the
// data folder's reply stands for it. ":memory:" keeps nothing past the
// process (the tests' servers); deleting the file starts fresh.
//
// Owned by the SampleServer; any thread (one connection behind a mutex).
#pragma once

#include "platform/core/Json.h"

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace qzv {

class SampleStore {
 public:
  // Opens (creating when needed) the store at `file`; throws
  // std::runtime_error when it cannot be opened.
  explicit SampleStore(const std::string& file = ":memory:");
  ~SampleStore();
  SampleStore(const SampleStore&) = delete;
  SampleStore& operator=(const SampleStore&) = delete;

  // The record of `kind` with `id`, or nullopt.
  std::optional<Json> get(const std::string& kind, const std::string& id);
  // Keeps `record` as the record of `kind` with `id`; a new record is the
  // newest of its kind, a replaced one keeps its place.
  void put(const std::string& kind, const std::string& id, const Json& record);
  void remove(const std::string& kind, const std::string& id);
  // The records of `kind`, newest first.
  std::vector<Json> all(const std::string& kind);
  // The next number of `counter`, `first` the first time.
  long long next(const std::string& counter, long long first);

  void keepFile(const std::string& path, const std::string& bytes);
  std::optional<std::string> file(const std::string& path);

 private:
  void execute(const char* sql);

  std::mutex mutex_;
  sqlite3* db_ = nullptr;
};

}  // namespace qzv
