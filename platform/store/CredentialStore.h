// The secure credential store: secret texts by item name (the passwords a
// flow carries from one board to the next, the instant-messaging password),
// kept apart from the settings. The items live in one file sealed with
// AES-256-GCM under a random 32-byte key kept in a second file; both files
// are created readable and writable by their owner only. A write is on disk
// when the call returns. A damaged file or a key that does not open it is
// said once on standard error, moved aside, and the store starts empty. No item or
// secret ever reaches the log.
//
// One per Application (app.shared<CredentialStore>()); main-loop thread only.
#pragma once

#include "platform/core/Application.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace qzv {

class CredentialStore {
 public:
  explicit CredentialStore(Application& app);
  ~CredentialStore();
  CredentialStore(const CredentialStore&) = delete;
  CredentialStore& operator=(const CredentialStore&) = delete;

  // The secret kept under `name`; nullopt when there is none.
  std::optional<std::string> item(std::string_view name);
  // Keeps `secret` under `name`, replacing an earlier one. False when it could
  // not be stored (reported in the log).
  bool setItem(std::string_view name, std::string_view secret);
  // Removes the item; true also when there was none.
  bool removeItem(std::string_view name);

  // The sealed items file and the key file.
  const std::filesystem::path& itemsPath() const { return itemsPath_; }
  const std::filesystem::path& keyPath() const { return keyPath_; }

 private:
  using Items = std::map<std::string, std::string, std::less<>>;

  void loadKey();
  // The items on disk; nullopt when the store cannot be used.
  std::optional<Items> load();
  bool save(const Items& items);
  std::optional<Items> unseal(std::string_view sealed) const;
  bool moveDamagedAside(const std::filesystem::path& file, std::string_view reason);

  Application& app_;
  std::filesystem::path itemsPath_;
  std::filesystem::path keyPath_;
  std::string key_;
};

}  // namespace qzv
