/*
 * Decides which posts get a day header by comparing each post's day with the one kept in the
 * settings, so posts must be asked about in list order.
 */
#include "feed/FeedDayHeader.h"

#include "common/DateFormatter.h"
#include "platform/store/SettingsStore.h"

namespace qzv {

std::optional<std::string> FeedDayHeader::dayText(const std::string& date) {
  auto moment = DateFormatter::defaultDateFormatter().parse(date);
  if (!moment) return std::nullopt;
  return DateFormatter::dateFormatterWithFormat("MM月dd日").format(*moment);
}

std::string FeedDayHeader::flagFor(SettingsStore& settings, const Json& post, bool first) {
  const std::string last = settings.text(setting);
  auto day = dayText(textAt(post, "dynamic_date"));
  std::string flag = "show";
  if (day && *day == last) {
    flag = "hide";
  } else if (day) {
    settings.set(setting, Json(*day));
  }
  // Applied last, so the first post still updates the setting.
  return first ? "show" : flag;
}

}  // namespace qzv
