// A banner row: a sideways paging list ("#list") with one page a data item,
// each page a cell of the page class as large as the list, and a page
// indicator ("#pager", hidden for a single page) that follows the list
// after every reload and whenever the scrolling stops. New data reloads
// the pages.
//
// Owned by the list it is a row of. Main-loop thread only.
#pragma once

#include "market/BannerPhotoCell.h"
#include "platform/ui/cell/TemplateCell.h"
#include "platform/ui/list/ListView.h"
#include "platform/ui/view/PageIndicator.h"

#include <string>

namespace qzv {

class PagedBannerCell : public TemplateCell {
 public:
  PagedBannerCell(Application& app, CellClassName pageClass);

  // The page list and the indicator of the template, or null.
  ListView* pages() { return query("#list").as<ListView>(); }
  PageIndicator* pager() { return query("#pager").as<PageIndicator>(); }

 protected:
  void load() override;
  void dataDidChange() override;

 private:
  void followPages();

  CellClassName pageClass_;
};

// The market tab's banner of advertised sellers: data a list of {"img"},
// pages of B0_BannerPhotoCell_iPhone, whose "mask" goes on to the tab.
class B0_BannerCell_iPhone : public PagedBannerCell {
 public:
  static constexpr std::string_view declaredClass = "B0_BannerCell_iPhone";
  explicit B0_BannerCell_iPhone(Application& app) : PagedBannerCell(app, B0_BannerPhotoCell_iPhone::declaredClass) {
    declareClass(declaredClass);
  }
};

// The product page's pictures: data the product's "product_imgs", pages of
// MarketBannerPhotoCell_iPhone; a tapped page raises "PHOTOSLIDE" with its
// ProductImageRecord as the object.
class MarketBannerCell_iPhone : public PagedBannerCell {
 public:
  static constexpr std::string_view declaredClass = "MarketBannerCell_iPhone";
  explicit MarketBannerCell_iPhone(Application& app);
};

}  // namespace qzv
