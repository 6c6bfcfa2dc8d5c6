// The relative time text of a server time ("刚刚...", "5分钟前", "昨天", ...),
// shown by feed posts, comments and rights claims. A stateless function,
// main-loop thread.
#pragma once

#include "platform/core/Clock.h"

#include <string>

namespace qzv {

// `dateText` ("yyyy-MM-dd HH:mm:ss" in the device's zone) by its age at
// `now`: "刚刚..." under two minutes or in the future, "%d分钟前" under an
// hour, "%d小时前" under a day, "昨天", "前天", "%d天前" for 3 to 6 whole days,
// "1周前" for 7 to 10, and older as the time in `olderFormat`. A text that is
// no such time is returned unchanged.
std::string getDateStr(const std::string& dateText, TimePoint now, const std::string& olderFormat);

}  // namespace qzv
