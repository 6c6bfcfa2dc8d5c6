// The address book's person picker as a screen: shows a PersonPickerBoard.
// Installed by installServicePages; main-loop thread only.
#pragma once

#include "platform/device/PersonPickerPresenter.h"

namespace qzv {

class Application;

class BoardPersonPickerPresenter final : public PersonPickerPresenter {
 public:
  explicit BoardPersonPickerPresenter(Application& app) : app_(app) {}
  void present(const std::vector<Contact>& people, std::function<void(std::optional<std::size_t>)> decide) override;

 private:
  Application& app_;
};

}  // namespace qzv
