// The usage-analytics library: started once with the application key, a
// report policy and a channel; the application version; page begin and end;
// named events with text attributes; and the report of a completed share.
// An Application service (app.install<UsageAnalytics>()); main-loop thread only.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace qzv {

using AnalyticsAttributes = std::map<std::string, std::string>;

// One receiver of a completed share: the analytics platform and the member.
struct ShareRecord {
  std::string platform;
  std::string userId;
};

class UsageAnalytics {
 public:
  virtual ~UsageAnalytics() = default;

  // While writes are held, the events are kept in memory; released (false),
  // they are written in their order. A stand-in that writes nothing ignores it.
  virtual void holdWrites(bool held) { (void)held; }
  virtual void startWithAppKey(const std::string& appKey, int reportPolicy, const std::string& channel) = 0;
  virtual void setAppVersion(const std::string& version) = 0;
  virtual void beginLogPageView(const std::string& page) = 0;
  virtual void endLogPageView(const std::string& page) = 0;
  virtual void event(const std::string& name, const AnalyticsAttributes& attributes = {}) = 0;
  // A completed share of `topic`; the list may be empty.
  virtual void reportShare(const std::string& appKey, const std::string& topic,
                           const std::vector<ShareRecord>& records) = 0;
};

}  // namespace qzv
