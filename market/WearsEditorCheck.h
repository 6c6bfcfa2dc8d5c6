// The checks of the product editor's commit and of an add-on option entry,
// in the order the member meets them; each failure names its tip. Texts are
// checked as given (the callers trim them first).
//
// Stateless; any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qzv {

class WearsEditorCheck {
 public:
  // The longest description, in text weight (200 Chinese or 400 ASCII characters).
  static constexpr int maxDetailWeight = 400;

  struct Product {
    bool hasPhotos = false;
    std::string name, detail, number, price;
    bool hasCategory = false;
  };
  // The tip of the first check `product` fails, or nullopt when it may be sent.
  static std::optional<std::string_view> failure(const Product& product);

  // The tip of the first check an option of `name` and `price` fails.
  static std::optional<std::string_view> optionFailure(std::string_view name, std::string_view price);
};

}  // namespace qzv
