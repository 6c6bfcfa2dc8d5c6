/*
 * Turns each analytics call into one JSON line and appends it to a file that is opened afresh for
 * each write. The public methods build their own fields and hand them to append(), which stamps
 * them with time and kind and either queues the text or passes it to write(). Page views also keep
 * their start moment in openPages_, so that a page's end can carry its duration.
 */
#include "platform/sdk/JsonLinesAnalytics.h"

#include "platform/core/OwnerOnlyFolders.h"
#include "platform/device/DeviceFolders.h"

#include "platform/core/Application.h"
#include "platform/store/Files.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fstream>
#include <utility>

namespace qzv {
namespace {

// Splits the milliseconds into whole seconds and a rest: 1500 gives second 1 and .500, so
// 1970-01-01T00:00:01.500Z in UTC.
std::string isoTime(TimePoint moment) {
  auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(moment.time_since_epoch()).count();
  std::time_t seconds = static_cast<std::time_t>(millis / 1000);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[40];
  std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &utc);
  std::snprintf(text + length, sizeof text - length, ".%03dZ", static_cast<int>(millis % 1000));
  return text;
}

}  // namespace

JsonLinesAnalytics::JsonLinesAnalytics(Application& app)
    : JsonLinesAnalytics(app, DeviceFolders::of(app).analyticsFile) {}

JsonLinesAnalytics::JsonLinesAnalytics(Application& app, std::filesystem::path file)
    : app_(app), file_(std::move(file)) {}

void JsonLinesAnalytics::append(const char* kind, Json fields) {
  Json line = {{"time", isoTime(app_.now())}, {"kind", kind}};
  for (auto it = fields.begin(); it != fields.end(); ++it) line[it.key()] = it.value();
  std::string text = toJsonText(line) + '\n';
  // The time is already in the text, so a held line keeps the moment of its call, not that of its
  // release.
  if (held_) {
    heldLines_ += text;
    return;
  }
  write(text);
}

void JsonLinesAnalytics::holdWrites(bool held) {
  held_ = held;
  if (held_ || heldLines_.empty()) return;
  write(std::exchange(heldLines_, {}));
}

void JsonLinesAnalytics::write(const std::string& lines) {
  std::error_code code;
  code = createOwnerOnlyFolders(file_.parent_path());
  makeOwnerOnlyFile(file_);
  std::ofstream out(file_, std::ios::binary | std::ios::app);
  if (out) out << lines;
  out.flush();
  if (!out) {
    lastError_ = "cannot append to " + file_.string() + ": " + std::strerror(errno);
    app_.log().warning("analytics: " + lastError_);
    return;
  }
  lastError_.clear();
}

void JsonLinesAnalytics::startWithAppKey(const std::string& appKey, int reportPolicy, const std::string& channel) {
  append("start", {{"app_key", appKey}, {"report_policy", reportPolicy}, {"channel", channel}});
}

void JsonLinesAnalytics::setAppVersion(const std::string& version) { append("version", {{"version", version}}); }

void JsonLinesAnalytics::beginLogPageView(const std::string& page) {
  // A second begin for the same page replaces the first moment, so the next end counts from the
  // latest begin.
  openPages_[page] = app_.now();
  append("page_begin", {{"page", page}});
}

void JsonLinesAnalytics::endLogPageView(const std::string& page) {
  Json fields = {{"page", page}};
  // An end without a begin is still logged, only without seconds; erasing the entry keeps a
  // repeated end from reusing it.
  if (auto begun = openPages_.find(page); begun != openPages_.end()) {
    fields["seconds"] = std::chrono::duration<double>(app_.now() - begun->second).count();
    openPages_.erase(begun);
  }
  append("page_end", std::move(fields));
}

void JsonLinesAnalytics::event(const std::string& name, const AnalyticsAttributes& attributes) {
  // Attributes get an object of their own, so one named "time" or "kind" cannot overwrite the
  // line's own fields.
  Json values = Json::object();
  for (const auto& [key, value] : attributes) values[key] = value;
  append("event", {{"name", name}, {"attributes", std::move(values)}});
}

void JsonLinesAnalytics::reportShare(const std::string& appKey, const std::string& topic,
                                     const std::vector<ShareRecord>& records) {
  Json list = Json::array();
  for (const auto& record : records) list.push_back({{"platform", record.platform}, {"user_id", record.userId}});
  append("share", {{"app_key", appKey}, {"topic", topic}, {"records", std::move(list)}});
}

}  // namespace qzv
