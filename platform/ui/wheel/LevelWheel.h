// A wheel of levels in a bottom panel (WheelPanel, its toolbar with the done
// button): each column lists the children of the entry chosen in the column
// before it (country, province, city, district). Entries are JSON objects
// with an id and a name under the keys the owner gives.
//
// The owner loads the levels: the ask hook runs whenever a level needs the
// children of a parent (level 0 with a null parent, at start()), and the
// owner hands each answer back with arrived() or failed(), naming the
// parent it was asked for. An answer for a parent the level no longer waits
// for is dropped, so the lists always belong to one chain of choices, and
// isLoading() tells that a level still waits. The first list of a level
// selects the entry whose id equals the level's stored id (the last one
// that does), else row 0; a later list selects row 0. An empty list, or a
// failed one, empties its level and those below. Turning a column asks for
// the children of its new entry.
//
// Owned by the board that shows it; the panel it shows goes with it. Made
// with LevelWheel(app, options, ask). Main-loop thread only.
#pragma once

#include "platform/core/Json.h"
#include "platform/ui/view/Geometry.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace qzv {

class Application;
class WheelPanel;
class WheelPicker;

class LevelWheel {
 public:
  struct Options {
    int levels = 4;
    std::string idKey;
    std::string nameKey;
    Points rowHeight = 60;
    Points toolbarHeight = 40;
    std::string doneTitle = "确定";
    // Whether the panel takes the touches outside it.
    bool modal = false;
  };
  using Ask = std::function<void(int level, const Json& parentId)>;

  LevelWheel(Application& app, Options options, Ask ask);
  ~LevelWheel();
  LevelWheel(const LevelWheel&) = delete;
  LevelWheel& operator=(const LevelWheel&) = delete;

  // The ids to select in the first list of each level (index: level; nullopt: none).
  void matchStored(std::vector<std::optional<long long>> ids);
  // Asks for level 0.
  void start();
  // The list of `level` for `parentId`; false when dropped (a parent no longer chosen).
  bool arrived(int level, const Json& parentId, const Json& list);
  // The request of `level` for `parentId` failed: its level and those below
  // are emptied (when it is the request the level waits for).
  void failed(int level, const Json& parentId);

  int levels() const { return static_cast<int>(entries_.size()); }
  const Json& entries(int level) const { return entries_.at(static_cast<std::size_t>(level)); }
  // The chosen row of `level`; -1 while it has none.
  int selectedRow(int level) const { return selected_.at(static_cast<std::size_t>(level)); }
  // The chosen entry of `level`, or null.
  const Json* chosen(int level) const;
  // The first level without entries, or -1.
  int firstEmptyLevel() const;
  bool isLoading() const;

  // Shows the panel (modal as the options say) with the chosen rows;
  // `done` runs on the done button.
  void show(std::function<void()> done);
  // Slides the panel out (when `animated`) or removes it at once.
  void close(bool animated);
  bool isShowing() const { return panel_ != nullptr; }
  WheelPicker* wheel() const { return wheel_.get(); }
  WheelPanel* panel() const { return panel_.get(); }

 private:
  void askBelow(int level);
  void emptyFrom(int level);
  void turned(int row, int level);
  void reloadWheel();

  Application& app_;
  Options options_;
  Ask ask_;
  std::vector<Json> entries_;
  std::vector<int> selected_;
  std::vector<std::optional<long long>> stored_;
  std::vector<bool> matched_;
  // The parent each level waits for a list of.
  std::vector<std::optional<Json>> awaiting_;
  std::shared_ptr<WheelPanel> panel_;
  std::shared_ptr<WheelPicker> wheel_;
};

}  // namespace qzv
