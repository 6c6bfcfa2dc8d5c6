// Usage analytics for screen tests: every call kept in memory in order, with
// the pages open now, so a test can assert what a screen reported.
#pragma once

#include "platform/sdk/UsageAnalytics.h"

#include "platform/core/Application.h"

#include <algorithm>

namespace qzv::test {

class RecordingAnalytics final : public UsageAnalytics {
 public:
  explicit RecordingAnalytics(Application&) {}

  struct Entry {
    std::string kind;  // "start", "version", "page_begin", "page_end", "event", "share"
    std::string name;  // page, event name, version, app key or topic
    AnalyticsAttributes attributes;
    std::vector<ShareRecord> records;
  };

  void holdWrites(bool held) override { writesHeld = held; }
  bool writesHeld = false;

  void startWithAppKey(const std::string& appKey, int reportPolicy, const std::string& channel) override {
    entries.push_back({"start", appKey, {{"report_policy", std::to_string(reportPolicy)}, {"channel", channel}}, {}});
  }
  void setAppVersion(const std::string& version) override { entries.push_back({"version", version, {}, {}}); }
  void beginLogPageView(const std::string& page) override {
    entries.push_back({"page_begin", page, {}, {}});
    openPages.push_back(page);
  }
  void endLogPageView(const std::string& page) override {
    entries.push_back({"page_end", page, {}, {}});
    if (auto open = std::find(openPages.begin(), openPages.end(), page); open != openPages.end()) openPages.erase(open);
  }
  void event(const std::string& name, const AnalyticsAttributes& attributes) override {
    entries.push_back({"event", name, attributes, {}});
  }
  void reportShare(const std::string& appKey, const std::string& topic,
                   const std::vector<ShareRecord>& records) override {
    entries.push_back({"share", topic, {{"app_key", appKey}}, records});
  }

  // The events called `name`, oldest first.
  std::vector<Entry> events(const std::string& name) const {
    std::vector<Entry> found;
    for (const auto& entry : entries)
      if (entry.kind == "event" && entry.name == name) found.push_back(entry);
    return found;
  }

  std::vector<Entry> entries;
  std::vector<std::string> openPages;
};

}  // namespace qzv::test
