/*
 * Picks one reply file for a method call and returns its bytes. The folder is scanned, each file
 * name is split into its bracket conditions, these are checked against the request's parameters,
 * and the match with the most conditions is read. The caller gets nullopt when no name fits or the
 * chosen file cannot be opened.
 */
#include "tools/sample-server/ReplyFolder.h"

#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

namespace qzv {

namespace {

using Conditions = std::vector<std::pair<std::string, std::string>>;

// The conditions of a file name "<method>[k=v][k2=v2].json" of `method`;
// nullopt when the name belongs to another method or is malformed.
std::optional<Conditions> conditionsOf(const std::string& fileName, const std::string& method) {
  const std::string suffix = ".json";
  // Without the size test, prefix and suffix could overlap in a short name and the length computed
  // below would wrap round.
  if (fileName.size() < method.size() + suffix.size() || !fileName.starts_with(method) ||
      !fileName.ends_with(suffix))
    return std::nullopt;
  std::string rest = fileName.substr(method.size(), fileName.size() - method.size() - suffix.size());
  Conditions conditions;
  while (!rest.empty()) {
    if (rest.front() != '[') return std::nullopt;
    auto close = rest.find(']');
    auto equals = rest.find('=');
    // For "[a=1]" equals is 2 and close is 4, which gives "a" and "1". An empty value passes, an
    // empty key (equals at 1) does not.
    if (close == std::string::npos || equals == std::string::npos || equals > close || equals == 1)
      return std::nullopt;
    conditions.emplace_back(rest.substr(1, equals - 1), rest.substr(equals + 1, close - equals - 1));
    rest.erase(0, close + 1);
  }
  return conditions;
}

bool matches(const Conditions& conditions, const std::multimap<std::string, std::string>& params) {
  for (const auto& [key, value] : conditions) {
    // A repeated parameter matches when one of its values does; an absent one gives an empty range
    // and fails.
    auto [first, last] = params.equal_range(key);
    bool found = false;
    for (auto it = first; it != last && !found; ++it) found = it->second == value;
    if (!found) return false;
  }
  return true;
}

}  // namespace

std::optional<std::string> ReplyFolder::replyFor(const std::string& method,
                                                 const std::multimap<std::string, std::string>& params) const {
  if (method.empty() || method.find('/') != std::string::npos || method.starts_with(".")) return std::nullopt;
  std::error_code error;
  std::optional<std::filesystem::path> best;
  std::size_t bestCount = 0;
  std::string bestName;
  for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
    if (!entry.is_regular_file()) continue;
    std::string name = entry.path().filename().string();
    auto conditions = conditionsOf(name, method);
    if (!conditions || !matches(*conditions, params)) continue;
    // Directory order is unspecified, so equal counts go to the smaller name. The !best test lets
    // in the plain file, whose 0 conditions never exceed the initial count.
    bool better = !best || conditions->size() > bestCount || (conditions->size() == bestCount && name < bestName);
    if (better) {
      best = entry.path();
      bestCount = conditions->size();
      bestName = name;
    }
  }
  if (!best) return std::nullopt;
  std::ifstream in(*best, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

}  // namespace qzv
