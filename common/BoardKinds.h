// The kinds of the boards that a payment returns to across subsystems
// (ViewController::addKind, BoardStack::lowestOfKind): the member's order
// list, a group's page and the board that finds a group by its number.
// Each owner's board or opening contract carries its kind. Constants only.
#pragma once

#include <string_view>

namespace qzv {

struct BoardKinds {
  static constexpr std::string_view orderList = "orderList";
  static constexpr std::string_view groupDetail = "groupDetail";
  static constexpr std::string_view groupFinder = "groupFinder";
};

}  // namespace qzv
