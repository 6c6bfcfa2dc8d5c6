// The hand-over of a tapped record from a member page's row to its page
// through a setting: the record kept as a keyed archive whose root key is
// the setting's name ("productDetail", "groupDetail", "costumUserModel").
//
// Stateless. Main-loop thread only.
#pragma once

#include "platform/core/Json.h"

#include <optional>
#include <string_view>

namespace qzv {

class Application;

class RecordHandoff {
 public:
  static constexpr std::string_view productDetail = "productDetail";
  static constexpr std::string_view groupDetail = "groupDetail";

  // Removes the setting `name`, then archives `record` under it.
  static void put(Application& app, std::string_view name, const Json& record);
  // The record archived under `name`; nullopt when there is none.
  static std::optional<Json> read(Application& app, std::string_view name);
};

}  // namespace qzv
