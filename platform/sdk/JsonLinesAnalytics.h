// This machine's analytics: nothing leaves the machine. Every call appends
// one JSON object as one line to the events file under the data folder
// (Analytics/events.jsonl) with its "time" and "kind" ("start", "version",
// "page_begin", "page_end" with the seconds since its begin, "event",
// "share"), at once or, while writes are held, when they are released. A
// line that cannot be written is logged as a warning and kept
// as lastError(). Owned by the Application; main-loop thread only.
#pragma once

#include "platform/sdk/UsageAnalytics.h"

#include "platform/core/Clock.h"
#include "platform/core/Json.h"

#include <filesystem>

namespace qzv {

class Application;

class JsonLinesAnalytics final : public UsageAnalytics {
 public:
  explicit JsonLinesAnalytics(Application& app);
  JsonLinesAnalytics(Application& app, std::filesystem::path file);
  JsonLinesAnalytics(const JsonLinesAnalytics&) = delete;
  JsonLinesAnalytics& operator=(const JsonLinesAnalytics&) = delete;

  void holdWrites(bool held) override;
  void startWithAppKey(const std::string& appKey, int reportPolicy, const std::string& channel) override;
  void setAppVersion(const std::string& version) override;
  void beginLogPageView(const std::string& page) override;
  void endLogPageView(const std::string& page) override;
  void event(const std::string& name, const AnalyticsAttributes& attributes = {}) override;
  void reportShare(const std::string& appKey, const std::string& topic,
                   const std::vector<ShareRecord>& records) override;

  const std::filesystem::path& file() const { return file_; }
  const std::string& lastError() const { return lastError_; }

 private:
  void append(const char* kind, Json fields);
  void write(const std::string& lines);

  Application& app_;
  std::filesystem::path file_;
  std::map<std::string, TimePoint> openPages_;
  std::string lastError_;
  bool held_ = false;
  std::string heldLines_;
};

}  // namespace qzv
