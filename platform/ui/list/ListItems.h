// The items of one ListView, kept apart by how often each part is read: the
// placement (size, rule, cell class) that every layout walks, in 24 bytes an
// item; the data, read only when a cell is bound; the insets, held only once
// an item has some. A reload hook sets thousands of items, so an item is
// written straight into its parts. Owned by its ListView; main-loop thread only.
#pragma once

#include "platform/ui/list/ListItem.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace qzv {

// An item as read back: its parts, its data by reference (valid until the
// list's items change).
struct ListItemView {
  CellClassName cellClass;
  const Json& data;
  Size size;
  ListRule rule;
  EdgeInsets insets;
};

class ListItems {
 public:
  // Where an item goes: what the layout reads of it.
  struct Placement {
    Size size;
    std::uint32_t cellClass = 0;  // index into the list's class names; 0: no class
    ListRule rule = ListRule::shortestLine;
  };

  ListItems();

  std::size_t size() const { return placements_.size(); }
  // Keeps the first `count` items, adding empty ones.
  void resize(std::size_t count);

  // Sets item `index`, growing the items when needed; takes the item's data.
  void set(std::size_t index, ListItem& item);
  // Item `index`; throws std::out_of_range past the end.
  ListItemView item(std::size_t index) const;

  // Requires index < size().
  const Placement& placement(std::size_t index) const { return placements_[index]; }
  const Json& data(std::size_t index) const { return data_[index]; }
  CellClassName cellClass(std::size_t index) const { return classes_[placements_[index].cellClass]; }
  EdgeInsets insets(std::size_t index) const { return index < insets_.size() ? insets_[index] : EdgeInsets{}; }
  const std::vector<Placement>& placements() const { return placements_; }

 private:
  std::uint32_t classIndex(CellClassName cellClass);
  // By their bits, one side at a time (no compare per side; a -0 side counts
  // as insets, which places alike).
  static bool hasInsets(const EdgeInsets& insets) {
    return (std::bit_cast<std::uint64_t>(insets.top) | std::bit_cast<std::uint64_t>(insets.left) |
            std::bit_cast<std::uint64_t>(insets.bottom) | std::bit_cast<std::uint64_t>(insets.right)) != 0;
  }
  std::uint32_t addClass(CellClassName cellClass);
  void setInsets(std::size_t index, const EdgeInsets& insets);

  std::vector<Placement> placements_;
  std::vector<Json> data_;
  std::vector<EdgeInsets> insets_;  // empty until an item has insets, then one an item
  std::vector<CellClassName> classes_;  // [0]: no class
  std::uint32_t lastClass_ = 0;  // the class last set, as items mostly repeat it
};

inline std::uint32_t ListItems::classIndex(CellClassName cellClass) {
  CellClassName last = classes_[lastClass_];
  bool same = cellClass.text().data() == last.text().data() && cellClass.text().size() == last.text().size();
  if (same || cellClass == last) return lastClass_;
  return addClass(cellClass);
}

inline void ListItems::set(std::size_t index, ListItem& item) {
  if (index >= placements_.size()) resize(index + 1);
  placements_[index] = {item.size, classIndex(item.cellClass), item.rule};
  data_[index].swap(item.data);
  if (!insets_.empty() || hasInsets(item.insets)) setInsets(index, item.insets);
}

}  // namespace qzv
