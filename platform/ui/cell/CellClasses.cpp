#include "platform/ui/cell/CellClasses.h"

namespace qzv {

void CellClasses::add(std::string className, Factory factory) { factories_[std::move(className)] = std::move(factory); }

bool CellClasses::has(std::string_view className) const { return factories_.find(className) != factories_.end(); }

std::shared_ptr<TemplateCell> CellClasses::make(std::string_view className) const {
  auto it = factories_.find(className);
  return it == factories_.end() ? nullptr : it->second(app_);
}

}  // namespace qzv
