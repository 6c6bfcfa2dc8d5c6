// The sharing library's share sheet as a screen: shows a ShareSheetBoard.
// Installed by installServicePages; main-loop thread only.
#pragma once

#include "platform/sdk/ShareSheetPresenter.h"

namespace qzv {

class Application;

class BoardShareSheetPresenter final : public ShareSheetPresenter {
 public:
  explicit BoardShareSheetPresenter(Application& app) : app_(app) {}
  void present(const ShareSheet& sheet, std::function<void(std::optional<ShareTarget>)> decide) override;

 private:
  Application& app_;
};

}  // namespace qzv
