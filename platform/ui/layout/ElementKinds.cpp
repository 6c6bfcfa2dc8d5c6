/*
 * Keeps a map from element name to kind, filled on construction.
 */
#include "platform/ui/layout/ElementKinds.h"

#include "platform/ui/list/ListElements.h"

namespace qzv {

ElementKinds::ElementKinds(Application& app) : app_(app) {
  addStandardElements(*this);
  addListElements(*this);
}

void ElementKinds::add(std::string element, ElementKind kind) { kinds_[std::move(element)] = std::move(kind); }

// The pointer stays valid while other kinds are added, since map nodes do not move.
const ElementKind* ElementKinds::find(std::string_view element) const {
  auto it = kinds_.find(element);
  return it == kinds_.end() ? nullptr : &it->second;
}

}  // namespace qzv
