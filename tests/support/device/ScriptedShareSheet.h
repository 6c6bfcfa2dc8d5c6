// A share sheet for tests: records the sheets shown and picks the scripted
// target (nullopt closes the sheet).
#pragma once

#include "platform/sdk/ShareSheetPresenter.h"

#include <vector>

namespace qzv::test {

class ScriptedShareSheet final : public ShareSheetPresenter {
 public:
  std::optional<ShareTarget> pick = ShareTarget::wechatSession;

  void present(const ShareSheet& sheet, std::function<void(std::optional<ShareTarget>)> decide) override {
    shown.push_back(sheet);
    decide(pick);
  }

  std::vector<ShareSheet> shown;
};

}  // namespace qzv::test
