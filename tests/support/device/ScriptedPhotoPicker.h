// A photo picker page for tests: records the pages shown and chooses the
// scripted candidate indexes (nullopt cancels).
#pragma once

#include "platform/device/PhotoPickerPresenter.h"

namespace qzv::test {

class ScriptedPhotoPicker final : public PhotoPickerPresenter {
 public:
  std::optional<std::vector<std::size_t>> choose = std::vector<std::size_t>{0};

  void present(const PickerPage& page, PickerDecision decide) override {
    shown.push_back(page);
    decide(choose);
  }

  std::vector<PickerPage> shown;
};

}  // namespace qzv::test
