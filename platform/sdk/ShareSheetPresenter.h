// The share sheet page: shows what is shared and the targets, and reports
// the target the person picked. The UI implements it; tests script it.
// Installed as an Application service (app.install<ShareSheetPresenter>());
// main-loop thread.
#pragma once

#include "platform/sdk/ShareTarget.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qzv {

struct ShareSheet {
  std::string title;
  std::string text;
  bool hasImage = false;
  std::vector<ShareTarget> targets;  // in the order shown
};

class ShareSheetPresenter {
 public:
  virtual ~ShareSheetPresenter() = default;
  // Calls `decide` once with the picked target, or nullopt when the sheet was closed.
  virtual void present(const ShareSheet& sheet, std::function<void(std::optional<ShareTarget>)> decide) = 0;
};

}  // namespace qzv
