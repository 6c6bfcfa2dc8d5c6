// A small RAII layer over one SQLite connection: statements prepared once and
// reused, typed binding and reading, and transactions that roll back unless
// committed. Not thread-safe: its owner serialises access.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

struct sqlite3;
struct sqlite3_stmt;

namespace qzv {

// A failed SQLite step; the message carries SQLite's text.
class ImDatabaseError : public std::runtime_error {
 public:
  explicit ImDatabaseError(const std::string& message, bool damaged = false)
      : std::runtime_error(message), damaged_(damaged) {}
  // The file is no database or its pages are damaged (not a passing fault
  // such as a full disk): only a fresh file helps.
  bool damaged() const { return damaged_; }

 private:
  bool damaged_;
};

class ImDatabase {
 public:
  // A prepared statement in use; reset when the handle goes away.
  class Statement {
   public:
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    Statement& bind(int index, std::string_view text);
    Statement& bind(int index, std::int64_t number);
    Statement& bind(int index, double number);
    Statement& bindNull(int index);
    // Steps once; true while a row is ready.
    bool step();
    std::string text(int column) const;
    // The column's text in place: valid until the next step or column read.
    std::string_view textView(int column) const;
    std::int64_t integer(int column) const;
    double real(int column) const;
    bool isNull(int column) const;

   private:
    friend class ImDatabase;
    Statement(ImDatabase& database, sqlite3_stmt* statement) : database_(database), statement_(statement) {}
    ImDatabase& database_;
    sqlite3_stmt* statement_;
  };

  // Rolls back on destruction unless commit() ran.
  class Transaction {
   public:
    explicit Transaction(ImDatabase& database);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

   private:
    ImDatabase& database_;
    bool done_ = false;
  };

  // Opens or creates the file. Throws ImDatabaseError.
  explicit ImDatabase(const std::filesystem::path& file);
  ~ImDatabase();
  ImDatabase(const ImDatabase&) = delete;
  ImDatabase& operator=(const ImDatabase&) = delete;

  void exec(std::string_view sql);
  // Checks the file's pages and structure; throws a damaged ImDatabaseError
  // when they do not hold.
  void checkIntegrity();
  // The statement of `sql`, reset and with its bindings cleared.
  Statement prepare(std::string_view sql);
  // Rows changed by the last statement.
  int changes() const;

 private:
  [[noreturn]] void fail(std::string_view what) const;

  sqlite3* db_ = nullptr;
  std::map<std::string, sqlite3_stmt*, std::less<>> statements_;
};

}  // namespace qzv
