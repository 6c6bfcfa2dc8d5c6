// The share sheet page: what is shared (title, text, whether a picture
// goes along) and a tile for each target in the sheet's order ("新浪微博",
// "腾讯微博", "微信好友", "微信朋友圈", "QQ空间", "QQ"), with "取消".
// Answers the sharing library with the target tapped, or nothing.
//
// Made with Board::make and shown by BoardShareSheetPresenter. Main-loop thread only.
#pragma once

#include "platform/sdk/ShareSheetPresenter.h"
#include "platform/ui/services/ServicePage.h"

#include <functional>
#include <optional>

namespace qzv {

class ShareSheetBoard : public ServicePage {
 public:
  static constexpr Points tileSize = 80;

  ShareSheetBoard(Application& app, ShareSheet sheet, std::function<void(std::optional<ShareTarget>)> decide);

  // The tile title of a target.
  static std::string targetTitle(ShareTarget target);

 protected:
  void createViews() override;

 private:
  void buildTargets();
  void finish(std::optional<ShareTarget> target);

  ShareSheet sheet_;
  std::function<void(std::optional<ShareTarget>)> decide_;
};

}  // namespace qzv
