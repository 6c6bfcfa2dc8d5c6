/*
 * Draws columns of rows around a fixed middle band and turns them by drag or tap. A WheelSource
 * supplies counts, titles and optional row views, and selected_ holds one row per column. Changes
 * of selection clamp the row and then rebuild the visible views from scratch; only settle() also
 * tells the handlers. Date mode is the same machinery with a built-in source of year, month and
 * day columns, whose row counts depend on the rows selected to their left.
 */
#include "platform/ui/wheel/WheelPicker.h"

#include "platform/core/Application.h"
#include "platform/ui/view/Label.h"

#include <unicode/gregocal.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <array>
#include <tuple>
#include <chrono>
#include <cmath>

namespace qzv {

namespace {
constexpr int kFirstYear = 1900;
constexpr int kLastYear = 2100;
constexpr int kRowsAround = 3;  // drawn above and below the selected row
constexpr Points kTapSlop = 10;
constexpr Color kBandColor = Color::rgb(200, 200, 205);
}  // namespace

// The calendar is scratch space: each use starts with clear() or setTime(), so nothing may be
// expected to remain in it between calls.
struct WheelPicker::DateWheels {
  std::string localeId;
  std::unique_ptr<icu::GregorianCalendar> calendar;
  // The latest day offered: year, month (0 to 11), day (1 to 31).
  std::optional<std::array<int, 3>> latest;

  bool chinese() const { return localeId.rfind("zh", 0) == 0; }

  // Months count from 0, so year 2024 and month 1 give 29. The day is set to 1 so that the date
  // stays inside the month asked about; 31 is the answer when ICU fails.
  int daysIn(int year, int month) const {
    calendar->clear();
    calendar->set(year, month, 1);
    UErrorCode status = U_ZERO_ERROR;
    int days = calendar->getActualMaximum(UCAL_DATE, status);
    return U_SUCCESS(status) ? days : 31;
  }
};

WheelPicker::WheelPicker(Application& app) : app_(app) {
  declareClass("WheelPicker");
  setBackgroundColor(Color::white(1));
  mutableStyle().clipsToBounds = true;
  setFrame({0, 0, 320, defaultHeight});
}

// Defined here because destroying dates_ needs the complete DateWheels type.
WheelPicker::~WheelPicker() = default;

void WheelPicker::setSource(WheelSource source) {
  // The old source goes before dates_ does, because date mode's callbacks hold a raw pointer into
  // it.
  source_ = std::move(source);
  dateMode_ = false;
  dates_.reset();
  reloadAllComponents();
}

void WheelPicker::setRowHeight(Points height) {
  rowHeight_ = height;
  rebuildRows();
}

void WheelPicker::setLists(std::vector<std::vector<std::string>> lists) {
  // The callbacks share one copy of the lists, which lives as long as any of them.
  auto shared = std::make_shared<std::vector<std::vector<std::string>>>(std::move(lists));
  setSource({[shared] { return static_cast<int>(shared->size()); },
             [shared](int c) { return static_cast<int>(shared->at(static_cast<std::size_t>(c)).size()); },
             [shared](int row, int c) { return shared->at(static_cast<std::size_t>(c)).at(static_cast<std::size_t>(row)); },
             {}});
}

int WheelPicker::numberOfRows(int component) const {
  if (component < 0 || component >= numberOfComponents() || !source_.rows) return 0;
  return std::max(0, source_.rows(component));
}

std::string WheelPicker::titleOf(int row, int component) const {
  if (row < 0 || row >= numberOfRows(component) || !source_.title) return {};
  return source_.title(row, component);
}

// Columns that remain keep their row where it still fits: row 7 of a list shrunk to 3 entries
// becomes 2. New columns start at 0, and an empty column stores 0 as well.
void WheelPicker::reloadAllComponents() {
  int count = source_.components ? std::max(0, source_.components()) : 0;
  selected_.resize(static_cast<std::size_t>(count), 0);
  for (int c = 0; c < count; ++c) selected_[c] = std::clamp(selected_[c], 0, std::max(0, numberOfRows(c) - 1));
  rebuildRows();
}

void WheelPicker::reloadComponent(int component) {
  if (component < 0 || component >= numberOfComponents()) return;
  selected_[component] = std::clamp(selected_[component], 0, std::max(0, numberOfRows(component) - 1));
  rebuildRows();
}

// Calls no handler, unlike spin(), so owners can set rows without hearing their own change.
void WheelPicker::selectRow(int row, int component, bool) {
  if (component < 0 || component >= numberOfComponents()) return;
  selected_[component] = std::clamp(row, 0, std::max(0, numberOfRows(component) - 1));
  if (dateMode_) clampDate();
  rebuildRows();
}

// An empty column reports -1 although selected_ stores 0 for it.
int WheelPicker::selectedRow(int component) const {
  if (component < 0 || component >= numberOfComponents() || numberOfRows(component) == 0) return -1;
  return selected_[component];
}

void WheelPicker::setDateMode(std::string localeId, std::string timeZoneId) {
  auto dates = std::make_unique<DateWheels>();
  dates->localeId = localeId;
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::TimeZone> zone(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(timeZoneId)));
  dates->calendar = std::make_unique<icu::GregorianCalendar>(*zone, icu::Locale(localeId.c_str()), status);
  // The source's callbacks use this raw pointer, so dates_ must live as long as this source is
  // installed.
  DateWheels* wheels = dates.get();
  source_ = {[] { return 3; },
             [this, wheels](int c) {
               // With 20 May 2024 as the latest day there are 2024 - 1900 + 1 = 125 years;
               // selecting 2024 leaves 5 months, and selecting May in it leaves 20 days. Other
               // years have 12 months, and other months their calendar length.
               const auto& latest = wheels->latest;
               if (c == 0) return (latest ? (*latest)[0] : kLastYear) - kFirstYear + 1;
               if (c == 1) return inLatestYear() ? (*latest)[1] + 1 : 12;
               if (inLatestMonth()) return (*latest)[2];
               return wheels->daysIn(kFirstYear + selected_[0], selected_[1]);
             },
             [wheels](int row, int c) {
               int number = c == 0 ? kFirstYear + row : row + 1;
               std::string text = std::to_string(number);
               if (!wheels->chinese()) return text;
               return text + (c == 0 ? "年" : c == 1 ? "月" : "日");
             },
             {}};
  dates_ = std::move(dates);
  dateMode_ = true;
  // inLatestYear() and clampDate() need three entries. These zeros mean 1 January 1900, which
  // stays if setDate() returns early.
  selected_.assign(3, 0);
  setDate(app_.now());
}

// Midnight of the selected day in the calendar's time zone: rows 124, 4 and 19 give 20 May 2024.
// Outside date mode the result is a default TimePoint.
TimePoint WheelPicker::date() const {
  if (!dates_) return {};
  icu::GregorianCalendar& calendar = *dates_->calendar;
  calendar.clear();
  calendar.set(kFirstYear + selected_[0], selected_[1], selected_[2] + 1, 0, 0, 0);
  UErrorCode status = U_ZERO_ERROR;
  UDate millis = calendar.getTime(status);
  return TimePoint(std::chrono::duration_cast<TimePoint::duration>(std::chrono::milliseconds(static_cast<long long>(millis))));
}

void WheelPicker::setDate(TimePoint moment) {
  if (!dates_) return;
  icu::GregorianCalendar& calendar = *dates_->calendar;
  UErrorCode status = U_ZERO_ERROR;
  auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(moment.time_since_epoch()).count();
  calendar.setTime(static_cast<UDate>(millis), status);
  int year = calendar.get(UCAL_YEAR, status);
  int month = calendar.get(UCAL_MONTH, status);
  int day = calendar.get(UCAL_DATE, status);
  if (U_FAILURE(status)) return;
  if (dates_->latest) {
    const auto& latest = *dates_->latest;
    // Arrays compare from the year down, so a later date is replaced as a whole: 1 June against a
    // latest 20 May of that year gives 20 May, where clamping column by column would give 1 May.
    if (std::array<int, 3>{year, month, day} > latest) std::tie(year, month, day) = std::tie(latest[0], latest[1], latest[2]);
  }
  selected_ = {std::clamp(year, kFirstYear, kLastYear) - kFirstYear, month, day - 1};
  clampDate();
  rebuildRows();
}

// An empty value lifts the limit, and so does a failed conversion. A selection beyond the new
// limit is clamped by column: 3 July against 20 May of that year becomes 3 May.
void WheelPicker::setLatestDate(std::optional<TimePoint> latest) {
  if (!dates_) return;
  dates_->latest.reset();
  if (latest) {
    icu::GregorianCalendar& calendar = *dates_->calendar;
    UErrorCode status = U_ZERO_ERROR;
    auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(latest->time_since_epoch()).count();
    calendar.setTime(static_cast<UDate>(millis), status);
    std::array<int, 3> day{calendar.get(UCAL_YEAR, status), calendar.get(UCAL_MONTH, status),
                           calendar.get(UCAL_DATE, status)};
    if (U_SUCCESS(status)) dates_->latest = day;
  }
  clampDate();
  rebuildRows();
}

bool WheelPicker::inLatestYear() const {
  return dates_ && dates_->latest && selected_.size() == 3 && kFirstYear + selected_[0] == (*dates_->latest)[0];
}

bool WheelPicker::inLatestMonth() const { return inLatestYear() && selected_[1] == (*dates_->latest)[1]; }

// Left to right matters, since each count reads the rows before it: moving from 31 January to
// February 2023 first fixes the month, then cuts day row 30 to 27.
void WheelPicker::clampDate() {
  if (!dates_ || selected_.size() < 3) return;
  for (int c = 0; c < 3; ++c) selected_[c] = std::clamp(selected_[c], 0, std::max(0, numberOfRows(c) - 1));
}

void WheelPicker::spin(int row, int component) {
  if (component < 0 || component >= numberOfComponents() || numberOfRows(component) == 0) return;
  settle(component, row);
}

// The column must have at least one row, or the clamp's upper bound would fall below its lower
// one; callers check this first.
void WheelPicker::settle(int component, int row) {
  selected_[component] = std::clamp(row, 0, numberOfRows(component) - 1);
  if (dateMode_) clampDate();
  rebuildRows();
  // A handler may release the picker, so it is held until both have run. They see the clamped
  // selection and rebuilt rows.
  auto keepAlive = weak_from_this().lock();
  if (onSelect_) onSelect_(*this, selected_[component], component);
  if (dateMode_ && onValueChanged_) onValueChanged_(*this);
}

int WheelPicker::componentAt(Points x) const {
  int count = numberOfComponents();
  if (count == 0 || frame().width <= 0) return -1;
  // At 320 points and 4 columns each is 80 wide: x 170 falls in column 2, and x 320 would give 4
  // but is clamped to 3.
  return std::clamp(static_cast<int>(x / (frame().width / count)), 0, count - 1);
}

void WheelPicker::rebuildRows() {
  // wheels_ holds the column views and the band, so this clears all that the previous rebuild
  // added.
  for (auto& wheel : wheels_) wheel->removeFromSuperview();
  wheels_.clear();
  int count = numberOfComponents();
  if (count == 0) return;
  Points width = frame().width / count;
  // The top edge of the selected row, not its middle: a height of 182 with 60 point rows gives 61.
  Points centre = (frame().height - rowHeight_) / 2;
  auto band = View::make<View>();
  band->setFrame({0, centre, frame().width, rowHeight_});
  band->mutableStyle().borderWidth = 0.5;
  band->mutableStyle().borderColor = kBandColor;
  band->setUserInteractionEnabled(false);
  for (int c = 0; c < count; ++c) {
    auto wheel = View::make<View>();
    wheel->setId("wheel" + std::to_string(c));
    wheel->setFrame({c * width, 0, width, frame().height});
    // Columns and band refuse touches, so hit testing lands on the picker itself and a drag
    // survives the replacement of these views.
    wheel->setUserInteractionEnabled(false);
    int rows = numberOfRows(c);
    // Row 5 of 10 draws rows 2 to 8; row 0 draws only 0 to 3.
    for (int row = std::max(0, selected_[c] - kRowsAround); row < std::min(rows, selected_[c] + kRowsAround + 1);
         ++row) {
      std::shared_ptr<View> view = source_.rowView ? source_.rowView(row, c) : nullptr;
      if (!view) {
        auto label = View::make<Label>();
        label->setText(titleOf(row, c));
        label->mutableStyle().font = Font{"", 17, false};
        label->mutableStyle().textAlignment = TextAlignment::center;
        view = label;
      }
      int distance = std::abs(row - selected_[c]);
      // A row view that has a width of its own keeps it, centred in the row.
      const Points own = view->frame().width > 0 ? std::min(view->frame().width, width) : width;
      // A 100 point wide view in a 160 point column starts at x 30. Rows before the selected one
      // get a negative offset and sit above the band.
      view->setFrame({(width - own) / 2, centre + (row - selected_[c]) * rowHeight_, own, rowHeight_});
      // Rows fade by a quarter per step: 0.75, 0.5, then 0.25 at the third and last.
      view->setAlpha(distance == 0 ? 1 : 1 - 0.25 * distance);
      wheel->addSubview(view);
    }
    wheels_.push_back(wheel);
    addSubview(wheel);
  }
  // Added last, so its border is drawn in front of the rows.
  wheels_.push_back(band);
  addSubview(band);
}

// Column widths and the band's place come from the frame, so a new size needs new views.
void WheelPicker::sizeChanged() { rebuildRows(); }

void WheelPicker::touchBegan(const Touch& touch) {
  Point local = convertFromWindow(touch.location);
  dragComponent_ = componentAt(local.x);
  dragStartY_ = local.y;
  // Kept as the base for the drag and for taps, and as the row to restore on cancel.
  dragStartRow_ = dragComponent_ >= 0 ? selected_[dragComponent_] : 0;
}

void WheelPicker::touchMoved(const Touch& touch) {
  if (dragComponent_ < 0 || numberOfRows(dragComponent_) == 0) return;
  Points moved = convertFromWindow(touch.location).y - dragStartY_;
  // Dragging down brings earlier rows: 90 points at a row height of 40 is 2 rows, so row 5 becomes
  // 3. Counting from the start row keeps rounding from adding up over many moves.
  int row = dragStartRow_ - static_cast<int>(std::lround(moved / rowHeight_));
  selected_[dragComponent_] = std::clamp(row, 0, numberOfRows(dragComponent_) - 1);
  // Dragging the year or month can shorten the columns to its right. Handlers wait for
  // touchEnded().
  if (dateMode_) clampDate();
  rebuildRows();
}

void WheelPicker::touchEnded(const Touch& touch) {
  int component = dragComponent_;
  dragComponent_ = -1;
  if (component < 0 || numberOfRows(component) == 0) return;
  Point local = convertFromWindow(touch.location);
  if (touch.travel() <= kTapSlop) {
    // A tap on a row above or below the band turns the wheel to it.
    Points centre = frame().height / 2;
    // Distance is taken from the middle of the band: a tap 70 points below it with 40 point rows
    // rounds to 2 steps. A tap within the band gives 0 and reports nothing.
    int steps = static_cast<int>(std::lround((local.y - centre) / rowHeight_));
    if (steps == 0) return;
    // A target past either end is clamped by settle().
    settle(component, dragStartRow_ + steps);
    return;
  }
  // touchMoved() has already chosen the row; this reports it to the handlers.
  settle(component, selected_[component]);
}

void WheelPicker::touchCancelled(const Touch&) {
  if (dragComponent_ >= 0) {
    selected_[dragComponent_] = dragStartRow_;
    rebuildRows();
  }
  dragComponent_ = -1;
}

}  // namespace qzv
