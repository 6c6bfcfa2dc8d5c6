/*
 * Interprets the record's id, default flag and display line, leaving the record itself unchanged.
 */
#include "orders/AddressRecord.h"

#include <algorithm>

namespace qzv {

Json AddressRecord::id() const {
  const Json* value = member(record_, "addr_id");
  return value ? *value : Json();
}

bool AddressRecord::isDefault() const { return intAt(record_, "is_default").value_or(0) > 0; }

std::string AddressRecord::line() const {
  std::string areas = areaNames();
  // Works on a copy: "浙江,杭州" with street "文三路" gives "浙江;杭州;文三路".
  std::replace(areas.begin(), areas.end(), ',', ';');
  return areas + ";" + street();
}

}  // namespace qzv
