/*
 * The less frequent half of the item store: set() in the header comes here when the items grow,
 * the class differs from the last one set, or insets are in use.
 */
#include "platform/ui/list/ListItems.h"

#include <algorithm>
#include <stdexcept>

namespace qzv {

ListItems::ListItems() : classes_(1) {}

void ListItems::resize(std::size_t count) {
  placements_.resize(count);
  data_.resize(count);
  if (!insets_.empty()) insets_.resize(count);
}

ListItemView ListItems::item(std::size_t index) const {
  if (index >= size()) throw std::out_of_range("list item " + std::to_string(index) + " of " + std::to_string(size()));
  const Placement& placement = placements_[index];
  return {cellClass(index), data_[index], placement.size, placement.rule, insets(index)};
}

std::uint32_t ListItems::addClass(CellClassName cellClass) {
  auto known = std::find(classes_.begin(), classes_.end(), cellClass);
  if (known == classes_.end()) known = classes_.insert(classes_.end(), cellClass);
  // Classes are only ever appended, so the indexes held by placements stay valid.
  lastClass_ = static_cast<std::uint32_t>(known - classes_.begin());
  return lastClass_;
}

void ListItems::setInsets(std::size_t index, const EdgeInsets& insets) {
  // The first insets give every item an entry, zero for the others.
  if (insets_.empty()) insets_.resize(placements_.size());
  insets_[index] = insets;
}

}  // namespace qzv
