// The cell class a list item names: a view of a string literal, so that a
// reload hook setting thousands of items copies two words per item and owns
// no text. Empty: no class. Plain value; any thread.
#pragma once

#include <compare>
#include <cstddef>
#include <string_view>

namespace qzv {

class CellClassName {
 public:
  constexpr CellClassName() = default;
  // From a string literal only, which lives as long as the program.
  template <std::size_t N>
  consteval CellClassName(const char (&literal)[N]) : text_(literal, N - 1) {}
  // From a class's name constant (`MarketCell_iPhone::declaredClass`): a
  // constant view, which can only view text that lives as long as the program.
  consteval CellClassName(std::string_view name) : text_(name) {}

  constexpr std::string_view text() const { return text_; }
  constexpr bool empty() const { return text_.empty(); }
  // By text, as the names a template gives.
  friend constexpr bool operator==(const CellClassName&, const CellClassName&) = default;
  friend constexpr auto operator<=>(const CellClassName&, const CellClassName&) = default;

 private:
  std::string_view text_;
};

}  // namespace qzv
