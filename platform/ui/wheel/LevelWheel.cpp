/*
 * Keeps one JSON list, one chosen row and one awaited parent per level, and mirrors them on a
 * wheel picker inside a bottom panel. A list accepted by arrived() picks a row, then asks for the
 * next level with that row's id, so a chain loads itself from the top down. A turn of the wheel
 * enters the same path one level lower. The awaited parent is the gate: an answer that does not
 * equal it changes nothing. Loading works without a panel, because reloadWheel() does nothing
 * until show() has made a wheel.
 */
#include "platform/ui/wheel/LevelWheel.h"

#include "platform/core/Application.h"
#include "platform/ui/wheel/WheelPanel.h"
#include "platform/ui/wheel/WheelPicker.h"

#include <algorithm>

namespace qzv {

LevelWheel::LevelWheel(Application& app, Options options, Ask ask)
    : app_(app), options_(std::move(options)), ask_(std::move(ask)) {
  // At least one level exists even when the options say 0 or less, so start() can index level 0.
  const auto count = static_cast<std::size_t>(std::max(1, options_.levels));
  entries_.assign(count, Json::array());
  selected_.assign(count, -1);
  stored_.assign(count, std::nullopt);
  matched_.assign(count, false);
  awaiting_.assign(count, std::nullopt);
}

LevelWheel::~LevelWheel() { close(false); }

void LevelWheel::matchStored(std::vector<std::optional<long long>> ids) {
  ids.resize(entries_.size());
  stored_ = std::move(ids);
}

void LevelWheel::start() {
  // Recorded before the hook runs, so an answer given from inside the hook is already accepted.
  // The answer for level 0 must name a null parent too.
  awaiting_[0] = Json();
  ask_(0, Json());
}

bool LevelWheel::arrived(int level, const Json& parentId, const Json& list) {
  if (level < 0 || level >= levels()) return false;
  const auto at = static_cast<std::size_t>(level);
  if (!awaiting_[at] || *awaiting_[at] != parentId) return false;
  awaiting_[at].reset();
  // matched_ stays as it was here, so after an empty first list the stored id still applies to the
  // next list that has entries.
  if (!list.is_array() || list.empty()) {
    emptyFrom(level);
    reloadWheel();
    return true;
  }
  entries_[at] = list;
  int row = 0;
  if (!matched_[at] && stored_[at]) {
    // The loop runs on after a match: with ids 7, 9, 9 and a stored 9, row becomes 2. Without a
    // match it stays 0.
    for (std::size_t i = 0; i < list.size(); ++i)
      if (intAt(list[i], options_.idKey) == stored_[at]) row = static_cast<int>(i);
  }
  matched_[at] = true;
  selected_[at] = row;
  askBelow(level);
  reloadWheel();
  return true;
}

void LevelWheel::failed(int level, const Json& parentId) {
  if (level < 0 || level >= levels()) return;
  const auto at = static_cast<std::size_t>(level);
  if (!awaiting_[at] || *awaiting_[at] != parentId) return;
  emptyFrom(level);
  reloadWheel();
}

void LevelWheel::emptyFrom(int level) {
  for (auto at = static_cast<std::size_t>(level); at < entries_.size(); ++at) {
    entries_[at] = Json::array();
    selected_[at] = -1;
    awaiting_[at].reset();
  }
}

// An entry without an id still causes a request, with a null parent. The last level has nothing
// below it and asks for nothing.
void LevelWheel::askBelow(int level) {
  if (level + 1 >= levels()) return;
  const Json* entry = chosen(level);
  const Json* id = entry ? member(*entry, options_.idKey) : nullptr;
  const Json parent = id ? *id : Json();
  awaiting_[static_cast<std::size_t>(level + 1)] = parent;
  // The levels further down wait for nothing of the old chain: they are asked for again from the new one.
  for (auto below = static_cast<std::size_t>(level + 2); below < awaiting_.size(); ++below) awaiting_[below].reset();
  ask_(level + 1, parent);
}

const Json* LevelWheel::chosen(int level) const {
  if (level < 0 || level >= levels()) return nullptr;
  const Json& list = entries(level);
  const int row = selectedRow(level);
  if (row < 0 || row >= static_cast<int>(list.size())) return nullptr;
  return &list[static_cast<std::size_t>(row)];
}

int LevelWheel::firstEmptyLevel() const {
  for (int level = 0; level < levels(); ++level)
    if (entries(level).empty()) return level;
  return -1;
}

bool LevelWheel::isLoading() const {
  return std::any_of(awaiting_.begin(), awaiting_.end(), [](const auto& parent) { return parent.has_value(); });
}

// The lists below keep their old entries until answers replace them; isLoading() tells that state
// apart.
void LevelWheel::turned(int row, int level) {
  if (level < 0 || level >= levels() || row < 0 || row >= static_cast<int>(entries(level).size())) return;
  selected_[static_cast<std::size_t>(level)] = row;
  askBelow(level);
}

void LevelWheel::show(std::function<void()> done) {
  close(false);
  wheel_ = View::make<WheelPicker>(app_);
  wheel_->setSource({
      .components = [this] { return levels(); },
      .rows = [this](int level) { return static_cast<int>(entries(level).size()); },
      .title = [this](int row, int level) {
        return textAt(entries(level)[static_cast<std::size_t>(row)], options_.nameKey);
      },
      .rowView = {},
  });
  wheel_->setRowHeight(options_.rowHeight);
  wheel_->setSelectHandler([this](WheelPicker&, int row, int level) { turned(row, level); });
  panel_ = WheelPanel::make(app_, wheel_, options_.toolbarHeight, options_.doneTitle);
  panel_->setModal(options_.modal);
  panel_->setDoneHandler([done = std::move(done)](WheelPanel&) {
    if (done) done();
  });
  reloadWheel();
  panel_->show();
}

void LevelWheel::close(bool animated) {
  if (!panel_) return;
  // Both references go at once, so isShowing() is false even while an animated panel is still
  // sliding out.
  if (animated)
    panel_->close();
  else
    panel_->removeFromSuperview();
  panel_.reset();
  wheel_.reset();
}

void LevelWheel::reloadWheel() {
  if (!wheel_) return;
  wheel_->reloadAllComponents();
  // selectRow() does not call the select handler, so restoring rows here cannot come back through
  // turned() and ask again.
  for (int level = 0; level < levels(); ++level)
    if (selectedRow(level) >= 0) wheel_->selectRow(selectedRow(level), level, true);
}

}  // namespace qzv
