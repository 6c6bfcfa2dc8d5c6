/*
 * Answers tests with stored reply bodies, reading the folder on the first request for a method
 * with given parameters and a map after that. The exact lookup picks the variant for the
 * parameters; the loose one tries the method without parameters, then takes its first variant
 * file. Both swap the server mark for the test address.
 */
#include "tests/matrix/SampleReplies.h"
#include "generated/BuildPaths.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

namespace qzv::test {

namespace {

constexpr std::string_view serverMark = "{{server}}";

std::string withAddress(std::string body) {
  for (auto at = body.find(serverMark); at != std::string::npos; at = body.find(serverMark, at))
    body.replace(at, serverMark.size(), "http://img.test");
  return body;
}

}  // namespace

SampleReplies::SampleReplies() : folder_(std::filesystem::path(QZV_SOURCE_DIR) / "tools/sample-server/data") {}

const std::optional<std::string>& SampleReplies::bodyFor(const std::string& method,
                                                         const std::multimap<std::string, std::string>& params) {
  std::string key = method;
  for (const auto& [name, value] : params) key += "\n" + name + "=" + value;
  // A miss is kept as nullopt too, so the folder is not searched for it again.
  auto found = bodies_.find(key);
  if (found != bodies_.end()) return found->second;
  auto body = folder_.replyFor(method, params);
  if (body) body = withAddress(std::move(*body));
  // The reference handed out stays valid, because a std::map does not move its entries when others
  // are added.
  return bodies_.emplace(std::move(key), std::move(body)).first->second;
}

Json SampleReplies::anyReplyOf(const std::string& method) {
  if (const auto& plain = bodyFor(method, {})) return parseJson(*plain).value_or(Json());
  // Directory order is not fixed; the sorted set makes the chosen variant the same on each run.
  std::set<std::filesystem::path> variants;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder_.folder(), error)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with(method + "[")) variants.insert(entry.path());
  }
  if (variants.empty()) return Json();
  std::ifstream in(*variants.begin(), std::ios::binary);
  return parseJson(withAddress(std::string(std::istreambuf_iterator<char>(in), {}))).value_or(Json());
}

}  // namespace qzv::test
