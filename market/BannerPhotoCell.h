// One picture page of a banner: its data's picture address, under the key
// the page class names, loaded through the image caches into the template's
// "#photo" without a placeholder over the grey of the page, shown until the
// picture arrives. Absent or null data leaves the page grey. The classes
// say how a tap reaches the banner (B0_BannerPhotoCell_iPhone's mask
// element raises "mask"; MarketBannerPhotoCell_iPhone is tappable).
//
// Owned by its banner's list. Main-loop thread only.
#pragma once

#include "platform/ui/cell/TemplateCell.h"

#include <string>

namespace qzv {

class BannerPhotoCell : public TemplateCell {
 public:
  BannerPhotoCell(Application& app, std::string pictureKey);

 protected:
  void dataDidChange() override;

 private:
  std::string pictureKey_;
};

// A poster of the market tab's banner: data {"img": the poster's address};
// its template's mask raises "mask", which the market tab answers.
class B0_BannerPhotoCell_iPhone : public BannerPhotoCell {
 public:
  static constexpr std::string_view declaredClass = "B0_BannerPhotoCell_iPhone";
  explicit B0_BannerPhotoCell_iPhone(Application& app) : BannerPhotoCell(app, "img") {
    declareClass(declaredClass);
  }
};

// A picture of the product page's banner: data a ProductImageRecord, showing
// its "thum_big"; a tap raises "TAPPED".
class MarketBannerPhotoCell_iPhone : public BannerPhotoCell {
 public:
  static constexpr std::string_view declaredClass = "MarketBannerPhotoCell_iPhone";
  explicit MarketBannerPhotoCell_iPhone(Application& app) : BannerPhotoCell(app, "thum_big") {
    declareClass(declaredClass);
    setTappable(true);
  }
};

}  // namespace qzv
