// The address-book person picker page: shows the people and reports the
// one chosen. The UI implements it; tests script it. Installed as an
// Application service (app.install<PersonPickerPresenter>()); main-loop thread.
#pragma once

#include "platform/device/AddressBook.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace qzv {

class PersonPickerPresenter {
 public:
  virtual ~PersonPickerPresenter() = default;
  // Calls `decide` once with the chosen index, or nullopt when the person cancelled.
  virtual void present(const std::vector<Contact>& people,
                       std::function<void(std::optional<std::size_t>)> decide) = 0;
};

}  // namespace qzv
