// The twelve zodiac signs by month and day (both ends of each range
// included; together they cover every day of the year, 29 February too),
// and the age in whole years from a birth date to a moment.
//
// Stateless; any thread.
#pragma once

#include <string_view>

namespace qzv {

class ZodiacDateTable {
 public:
  // The sign of `month` (1 to 12) and `day`; "" outside the calendar.
  static std::string_view signOf(int month, int day);
  // Whole years from the birth date to the date `year`-`month`-`day`, going
  // up on each birthday (a birthday on 29 February counts on 1 March in
  // other years); `beforeBirthTime` when the moment on the birthday itself
  // is still before the birth's time of day. Negative for a later birth.
  static int age(int birthYear, int birthMonth, int birthDay, int year, int month, int day,
                 bool beforeBirthTime = false);
};

}  // namespace qzv
