// A wheel picker: one or more wheels (components) of rows, one row of each
// selected under the centre band. Rows come from a WheelSource (counts and
// titles, or views of the board's own), from fixed lists (setLists), or,
// in date mode, from the calendar: year, month and day wheels in a locale
// and a time zone, with no minimum and, unless one is set, no latest date
// (the wheels then end at that day: no later year, month or day can be
// turned to). A person turns a wheel by
// dragging it (a row per rowHeight points) or tapping a row above or below
// the band; when it settles the select handler runs with (row, component),
// and in date mode the value-changed handler with the new date.
// Programmatic selection (selectRow, setDate) runs no handler.
//
// Usable as a text input's input view (it shows where the keyboard would).
// Owned by its superview (View::make<WheelPicker>(app)). Main-loop thread only.
#pragma once

#include "platform/core/Clock.h"
#include "platform/ui/view/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qzv {

class Application;
class Label;

struct WheelSource {
  std::function<int()> components;
  std::function<int(int component)> rows;
  // The text of a row (unused where rowView gives a view).
  std::function<std::string(int row, int component)> title;
  // Optional: a view of the caller's own for a row, as high as the row;
  // as wide as the row unless it has a width of its own (then centred).
  std::function<std::shared_ptr<View>(int row, int component)> rowView;
};

class WheelPicker : public View {
 public:
  static constexpr Points defaultHeight = 216;
  static constexpr Points defaultRowHeight = 36;

  explicit WheelPicker(Application& app);
  ~WheelPicker() override;

  // --- rows
  void setSource(WheelSource source);
  // The height of every row, also the distance a drag turns by one row.
  void setRowHeight(Points height);
  Points rowHeight() const { return rowHeight_; }
  // One fixed list of titles per wheel.
  void setLists(std::vector<std::vector<std::string>> lists);
  int numberOfComponents() const { return static_cast<int>(selected_.size()); }
  int numberOfRows(int component) const;
  std::string titleOf(int row, int component) const;
  // Reads the source again; selections are kept within the new counts.
  void reloadAllComponents();
  void reloadComponent(int component);

  // --- selection
  // Selects `row` of `component` (clamped to the rows); animated turns it over a short slide.
  void selectRow(int row, int component, bool animated = false);
  // The selected row of `component`, or -1 when it has no rows.
  int selectedRow(int component) const;
  void setSelectHandler(std::function<void(WheelPicker&, int row, int component)> handler) {
    onSelect_ = std::move(handler);
  }

  // --- date mode
  // Year, month and day wheels for `localeId` ("zh_TW") in `timeZoneId` ("GMT").
  void setDateMode(std::string localeId, std::string timeZoneId);
  bool isDateMode() const { return dateMode_; }
  // The start of the selected day in the picker's time zone.
  TimePoint date() const;
  // Selects the day of `date` in the picker's zone (a day after the latest is the latest).
  void setDate(TimePoint date);
  // The last day the wheels offer: the day of `latest` in the picker's zone
  // (nullopt: none). Set after setDateMode; a selection beyond it moves back to it.
  void setLatestDate(std::optional<TimePoint> latest);
  void setValueChangedHandler(std::function<void(WheelPicker&)> handler) { onValueChanged_ = std::move(handler); }

  // --- a person turning the wheels
  // Turns `component` to `row` as a person would and runs the handlers.
  void spin(int row, int component);

  void touchBegan(const Touch& touch) override;
  void touchMoved(const Touch& touch) override;
  void touchEnded(const Touch& touch) override;
  void touchCancelled(const Touch& touch) override;

 protected:
  void sizeChanged() override;

 private:
  struct DateWheels;
  int componentAt(Points x) const;
  void rebuildRows();
  void settle(int component, int row);
  // Keeps the month and day within the selected year and month and the latest date.
  void clampDate();
  // Whether the selection is in the latest date's year (and month).
  bool inLatestYear() const;
  bool inLatestMonth() const;

  Application& app_;
  WheelSource source_;
  Points rowHeight_ = defaultRowHeight;
  std::vector<int> selected_;
  std::vector<std::shared_ptr<View>> wheels_;
  bool dateMode_ = false;
  std::unique_ptr<DateWheels> dates_;
  int dragComponent_ = -1;
  Points dragStartY_ = 0;
  int dragStartRow_ = 0;
  std::function<void(WheelPicker&, int, int)> onSelect_;
  std::function<void(WheelPicker&)> onValueChanged_;
};

}  // namespace qzv
