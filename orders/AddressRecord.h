// One delivery address as the server sends it ({"addr_id", "addr_name",
// "addr_mobile", "postcode", "area_ids", "area_names", "addr",
// "is_default"}), read by key; ids and flags compare by integer value.
// A view over a record that must outlive it.
#pragma once

#include "platform/core/Json.h"

#include <string>

namespace qzv {

class AddressRecord {
 public:
  explicit AddressRecord(const Json& record) : record_(record) {}

  const Json& json() const { return record_; }
  // The id as the server sent it (number or text); null when absent.
  Json id() const;
  std::string name() const { return textAt(record_, "addr_name"); }
  std::string mobile() const { return textAt(record_, "addr_mobile"); }
  std::string postcode() const { return textAt(record_, "postcode"); }
  std::string areaIds() const { return textAt(record_, "area_ids"); }
  std::string areaNames() const { return textAt(record_, "area_names"); }
  std::string street() const { return textAt(record_, "addr"); }
  // "is_default" above 0.
  bool isDefault() const;
  // The line every address row shows: the area names with "," as ";",
  // then ";" and the street ("浙江;杭州;西湖区;文三路 90 号").
  std::string line() const;

 private:
  const Json& record_;
};

}  // namespace qzv
