/*
 * Wraps a JSON object or array in an envelope with its kind, version and root key, and hands the
 * tree back only when all three match.
 */
#include "platform/store/KeyedArchive.h"

namespace qzv {
namespace {

constexpr std::string_view kind = "keyed";
constexpr int version = 1;

// Takes a pointer so that a null one, for a missing member, is simply not a tree.
bool isTree(const Json* value) { return value && (value->is_object() || value->is_array()); }

bool isText(const Json* value, std::string_view expected) {
  return value && value->is_string() && value->get_ref<const std::string&>() == expected;
}

}  // namespace

std::optional<Json> makeKeyedArchive(std::string_view rootKey, const Json& tree) {
  if (!isTree(&tree)) return std::nullopt;
  Json archive = Json::object();
  archive["archive"] = kind;
  archive["version"] = version;
  archive["root"] = rootKey;
  archive["value"] = tree;
  return archive;
}

std::optional<Json> readKeyedArchive(std::string_view rootKey, const Json& archive) {
  const Json* archiveVersion = member(archive, "version");
  const Json* tree = member(archive, "value");
  if (!isText(member(archive, "archive"), kind) || !isText(member(archive, "root"), rootKey)) return std::nullopt;
  // The type is tested first because JSON numbers compare across types: 1.0 equals 1 but is not
  // accepted as a version.
  if (!archiveVersion || !archiveVersion->is_number_integer() || *archiveVersion != version) return std::nullopt;
  if (!isTree(tree)) return std::nullopt;
  return *tree;
}

}  // namespace qzv
