// A person picker page for tests: records the lists shown and chooses the
// scripted index (nullopt cancels).
#pragma once

#include "platform/device/PersonPickerPresenter.h"

namespace qzv::test {

class ScriptedPersonPicker final : public PersonPickerPresenter {
 public:
  std::optional<std::size_t> choose = 0;

  void present(const std::vector<Contact>& people, std::function<void(std::optional<std::size_t>)> decide) override {
    shown.push_back(people);
    decide(choose);
  }

  std::vector<std::vector<Contact>> shown;
};

}  // namespace qzv::test
