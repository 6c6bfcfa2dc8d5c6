/*
 * Keeps named secrets in one sealed file. The constructor loads the key or draws a new one; an
 * empty key_ means there is no usable key, and load then refuses every request. Items are not
 * cached: each call reads and unseals the whole file through load, and a change is made to that
 * map and written back whole by save.
 */
#include "platform/store/CredentialStore.h"

#include "platform/store/AesGcm.h"
#include "platform/store/Files.h"

#include <cstdint>
#include <vector>

namespace qzv {
namespace {

constexpr const char* itemsFileName = "credentials.sealed";
constexpr const char* keyFileName = "credentials.key";
// Leads the items file and is bound into the seal: the format and its version.
constexpr std::string_view header{"QZVC\x01", 5};

// The items as CBOR of {name: bytes}, so a secret keeps its exact bytes.
std::string serialize(const std::map<std::string, std::string, std::less<>>& items) {
  Json document = Json::object();
  for (const auto& [name, secret] : items)
    document[name] = Json::binary(std::vector<std::uint8_t>(secret.begin(), secret.end()));
  std::string bytes;
  Json::to_cbor(document, bytes);
  return bytes;
}

}  // namespace

CredentialStore::CredentialStore(Application& app)
    : app_(app), itemsPath_(app.dataDir() / itemsFileName), keyPath_(app.dataDir() / keyFileName) {
  loadKey();
}

CredentialStore::~CredentialStore() { wipe(key_); }

void CredentialStore::loadKey() {
  std::error_code error;
  if (std::filesystem::exists(keyPath_, error)) {
    auto bytes = readFile(keyPath_);
    // A key file that exists but cannot be read stays where it is. Replacing it would leave the
    // items sealed under a key nobody has.
    if (!bytes) {
      app_.log().error("credentials: cannot read the key file " + keyPath_.string() + "; credentials are not kept");
      return;
    }
    // The length is the only check possible here. A wrong key of 32 bytes shows up later, when
    // load cannot open the items.
    if (bytes->size() == aesGcmKeySize) {
      key_ = std::move(*bytes);
      return;
    }
    wipe(*bytes);
    // Once moved aside, a new key is drawn below. Items sealed under the old key then fail to
    // open, and load moves their file aside too.
    if (!moveDamagedAside(keyPath_, "the key file is damaged")) return;
  }
  auto fresh = secureRandomBytes(aesGcmKeySize);
  if (!fresh) {
    app_.log().error("credentials: no secure random source; credentials are not kept");
    return;
  }
  // The key is taken into use only after it is on disk; otherwise items sealed now could not be
  // opened after a restart.
  if (auto failure = writeFileAtomically(keyPath_, *fresh, FileAccess::ownerOnly)) {
    app_.log().error("credentials: cannot write the key file " + keyPath_.string() + ": " + failure.message());
    wipe(*fresh);
    return;
  }
  key_ = std::move(*fresh);
}

std::optional<CredentialStore::Items> CredentialStore::load() {
  if (key_.empty()) return std::nullopt;
  std::error_code error;
  // No file yet is an empty store, not a failure, so the first setItem can create it.
  if (!std::filesystem::exists(itemsPath_, error)) return Items{};
  auto sealed = readFile(itemsPath_);
  // A failed read is not treated as damage. Returning nullopt keeps setItem from overwriting the
  // file with a map that holds only the new item.
  if (!sealed) {
    app_.log().error("credentials: cannot read " + itemsPath_.string());
    return std::nullopt;
  }
  if (auto items = unseal(*sealed)) return items;
  if (!moveDamagedAside(itemsPath_, "the items file is damaged or sealed under another key")) return std::nullopt;
  return Items{};
}

std::optional<CredentialStore::Items> CredentialStore::unseal(std::string_view sealed) const {
  // substr stops at the end of short input, so a file under five bytes simply fails the
  // comparison.
  if (sealed.substr(0, header.size()) != header) return std::nullopt;
  auto plaintext = openAesGcm(key_, sealed.substr(header.size()), header);
  if (!plaintext) return std::nullopt;
  // The flags ask for the whole input to be used and for no exceptions; a parse error yields a
  // discarded value, which the object test below turns away.
  Json document = Json::from_cbor(plaintext->begin(), plaintext->end(), true, false);
  wipe(*plaintext);
  if (!document.is_object()) return std::nullopt;
  Items items;
  for (auto entry = document.begin(); entry != document.end(); ++entry) {
    // One entry of another type rejects the whole file rather than losing that entry silently.
    if (!entry->is_binary()) return std::nullopt;
    const auto& bytes = entry->get_binary();
    items.emplace(entry.key(), std::string(bytes.begin(), bytes.end()));
  }
  return items;
}

bool CredentialStore::save(const Items& items) {
  std::string plaintext = serialize(items);
  // The header goes in as associated data as well as in front of the file, so the seal opens only
  // with the same format and version bytes.
  auto sealed = sealAesGcm(key_, plaintext, header);
  wipe(plaintext);
  if (!sealed) {
    app_.log().error("credentials: sealing failed; the change is not kept");
    return false;
  }
  if (auto failure = writeFileAtomically(itemsPath_, std::string(header) + *sealed, FileAccess::ownerOnly)) {
    app_.log().error("credentials: cannot write " + itemsPath_.string() + ": " + failure.message());
    return false;
  }
  return true;
}

bool CredentialStore::moveDamagedAside(const std::filesystem::path& file, std::string_view reason) {
  auto aside = moveAside(file, app_.now());
  if (!aside) {
    app_.log().error("credentials: " + std::string(reason) + " and " + file.string() + " cannot be moved aside");
    return false;
  }
  app_.log().notice("credentials: " + std::string(reason) + "; moved " + file.string() + " aside to " +
                     aside->filename().string() + ", starting empty");
  return true;
}

std::optional<std::string> CredentialStore::item(std::string_view name) {
  auto items = load();
  if (!items) return std::nullopt;
  auto found = items->find(name);
  if (found == items->end()) return std::nullopt;
  return found->second;
}

bool CredentialStore::setItem(std::string_view name, std::string_view secret) {
  auto items = load();
  // Nothing is written without a loaded map, since save replaces the whole file.
  if (!items) {
    app_.log().error("credentials: the store cannot be used; the item is not kept");
    return false;
  }
  (*items)[std::string(name)] = std::string(secret);
  return save(*items);
}

bool CredentialStore::removeItem(std::string_view name) {
  auto items = load();
  if (!items) return false;
  auto found = items->find(name);
  // An absent item is already removed, so the file is not rewritten.
  if (found == items->end()) return true;
  items->erase(found);
  return save(*items);
}

}  // namespace qzv
