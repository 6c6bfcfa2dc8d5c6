// The photo library's picker as a screen: shows a PhotoPickerBoard.
// Installed by installServicePages; main-loop thread only.
#pragma once

#include "platform/device/PhotoPickerPresenter.h"

namespace qzv {

class Application;

class BoardPhotoPickerPresenter final : public PhotoPickerPresenter {
 public:
  explicit BoardPhotoPickerPresenter(Application& app) : app_(app) {}
  void present(const PickerPage& page, PickerDecision decide) override;

 private:
  Application& app_;
};

}  // namespace qzv
