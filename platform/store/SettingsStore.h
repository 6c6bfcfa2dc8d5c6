// The client's settings: small values by name (sign-in flags, the state of
// multi-step screens and filters, archived records such as "userModel"),
// kept in an SQLite file in the data folder and written through: a write is
// committed when the call returns, so a new Application on the same folder
// reads it. A data folder without the file gets it at the first write, not
// before. The file is in WAL mode with synchronous=NORMAL: every committed
// write survives a crash of the process; a power loss or a crash of the
// system may lose the writes of the last moments (those not yet checkpointed
// into the file), never leaving it damaged. Values read are kept in memory
// and read again when another connection changed the file. A setting name is stored as storedKey(name); a few keys
// ("showTab", the request lists keyed by a login name) are plain keys, kept
// apart and stored as given.
//
// A damaged file (also one whose table has another shape, or a folder in
// its place) is moved aside, said once on standard error and replaced by an
// empty store; the client never stops for it. Values are never logged. The
// file is the owner's alone (0600).
//
// One per Application (app.shared<SettingsStore>()); main-loop thread only.
#pragma once

#include "platform/core/Application.h"
#include "platform/core/Json.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace qzv {

class SettingsStore {
 public:
  explicit SettingsStore(Application& app);
  ~SettingsStore();
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  // The stored form of a setting name: "QZV_" and the name upper-cased, with
  // ".", "-" and "/" turned into "_". Names with one stored form share a value.
  static std::string storedKey(std::string_view name);
  // The SQLite file of the store.
  const std::filesystem::path& path() const { return path_; }

  // The value of the setting, any JSON type; nullopt when absent.
  std::optional<Json> value(std::string_view name) const;
  // The value as display text (numbers in decimal); empty when absent.
  std::string text(std::string_view name) const;
  // The value read as an integer from a number or decimal text; nullopt when
  // absent or not a number.
  std::optional<long long> integer(std::string_view name) const;
  // True when the setting is present, also when it holds empty text.
  bool has(std::string_view name) const;

  // Writes the setting. An absent value (nullopt or null) leaves it as it was.
  // False when the write failed (reported in the log).
  bool set(std::string_view name, const std::optional<Json>& value);
  // Removes the setting; true also when it was absent.
  bool remove(std::string_view name);

  // Writes `tree`, a dictionary or a list, as a keyed archive whose root key
  // is the setting name. An absent tree leaves the setting; any other kind of
  // value is refused (false).
  bool setArchive(std::string_view name, const std::optional<Json>& tree);
  // The tree archived under the setting; nullopt when absent or unreadable.
  std::optional<Json> archive(std::string_view name) const;

  // The same operations on plain keys, stored exactly as given and apart from
  // the settings above.
  std::optional<Json> plainValue(std::string_view key) const;
  bool setPlain(std::string_view key, const std::optional<Json>& value);
  bool removePlain(std::string_view key);
  bool setPlainArchive(std::string_view key, const std::optional<Json>& tree);
  std::optional<Json> plainArchive(std::string_view key) const;

 private:
  // Which of the two key spaces a key lives in; stored with each row.
  enum class Scope { setting = 0, plain = 1 };
  struct Database;
  struct OpenFailure;

  static std::unique_ptr<Database> openChecked(const std::filesystem::path& path, OpenFailure& failure);
  // Opens the file (making it when absent), moving a damaged one aside.
  void open() const;
  // Whether the file is open for a read or a write, opening it first when a
  // write needs it or when it holds settings.
  bool ready(bool writing) const;
  bool moveDamagedAside(const std::string& reason) const;
  static std::string keyIn(Scope scope, std::string_view name);

  // The stored form of `name`, worked out once.
  const std::string& keyOf(Scope scope, std::string_view name) const;
  // Empties the kept values when another connection committed to the file.
  void forgetIfChangedElsewhere() const;
  // The kept or freshly read value of `name`; absent when the read failed.
  const std::optional<Json>& lookup(Scope scope, std::string_view name) const;
  std::optional<Json> read(Scope scope, std::string_view name) const;
  bool write(Scope scope, std::string_view name, const std::optional<Json>& value);
  bool erase(Scope scope, std::string_view name);
  bool writeArchive(Scope scope, std::string_view name, const std::optional<Json>& tree);
  std::optional<Json> readArchive(Scope scope, std::string_view name) const;
  void reportFailure(std::string_view action, std::string_view key, int code) const;

  Application& app_;
  std::filesystem::path path_;
  // Opened at the first need (see ready()).
  mutable std::unique_ptr<Database> db_;
  mutable bool opened_ = false;
  // Per scope: stored keys by name, and values by stored key (nullopt: absent).
  mutable std::array<std::map<std::string, std::string, std::less<>>, 2> storedKeys_;
  mutable std::array<std::map<std::string, std::optional<Json>, std::less<>>, 2> cache_;
  mutable std::int64_t dataVersion_ = 0;
};

}  // namespace qzv
