/*
 * Finds a sign by scanning a table of first days, and counts whole years by comparing month and
 * day; neither method uses a date library or keeps state.
 */
#include "profiles/ZodiacDateTable.h"

namespace qzv {

namespace {

struct Sign {
  std::string_view name;
  int firstMonth, firstDay;  // the range's first day; it runs to the day before the next row's
};

// In calendar order from 1 January; the first row continues the last.
constexpr Sign signs[] = {
    {"摩羯座", 1, 1},    {"水瓶座", 1, 20},  {"双鱼座", 2, 19},  {"白羊座", 3, 21},  {"金牛座", 4, 20},
    {"双子座", 5, 21},  {"巨蟹座", 6, 22},  {"狮子座", 7, 23},  {"处女座", 8, 23},  {"天秤座", 9, 23},
    {"天蝎座", 10, 24}, {"射手座", 11, 23}, {"摩羯座", 12, 22},
};

// February has 29 days because no year is given.
constexpr int daysIn[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

}  // namespace

std::string_view ZodiacDateTable::signOf(int month, int day) {
  if (month < 1 || month > 12 || day < 1 || day > daysIn[month - 1]) return {};
  std::string_view found;
  // No early exit: the last row starting on or before the day wins, so 5 March matches 1/1, 1/20
  // and 2/19 and ends as 双鱼座.
  for (const Sign& sign : signs)
    if (month > sign.firstMonth || (month == sign.firstMonth && day >= sign.firstDay)) found = sign.name;
  return found;
}

int ZodiacDateTable::age(int birthYear, int birthMonth, int birthDay, int year, int month, int day,
                         bool beforeBirthTime) {
  const bool later = birthYear > year || (birthYear == year && (birthMonth > month || (birthMonth == month && birthDay > day)));
  // The swapped call cannot swap again, as its birth is strictly earlier: born 2030-06-01, seen
  // from 2024-01-01, gives -6.
  if (later) return -age(year, month, day, birthYear, birthMonth, birthDay);
  int years = year - birthYear;
  const bool beforeBirthday =
      month < birthMonth || (month == birthMonth && (day < birthDay || (day == birthDay && beforeBirthTime)));
  if (beforeBirthday) --years;
  return years;
}

}  // namespace qzv
