#include "market/MarketRegistration.h"

#include "common/BoardOpening.h"
#include "common/OpenGroupDetail.h"
#include "common/OpenGroupList.h"
#include "common/OpenMemberPage.h"
#include "common/OpenOwnProducts.h"
#include "common/OpenPhotoViewer.h"
#include "common/OpenProduct.h"
#include "common/OpenSellerProducts.h"
#include "market/BannerPhotoCell.h"
#include "market/MarketCell_iPhone.h"
#include "market/MarketEvalCell_iPhone.h"
#include "market/MarketEvalsCell.h"
#include "market/MarketGroupCell_iPhone.h"
#include "market/MarketListDetailCell_iPhone.h"
#include "market/MarketPendingBoard.h"
#include "market/MarketTitleCell_iPhone.h"
#include "market/MarketTopCell_iPhone.h"
#include "market/MarketUserCell_iPhone.h"
#include "market/MarketUserExtCell_iPhone.h"
#include "market/PagedBannerCell.h"
#include "market/ProductListSearchCells.h"
#include "market/WearsController.h"
#include "platform/ui/cell/CellClasses.h"
#include "platform/ui/layout/TemplateLibrary.h"
#include "platform/ui/photo/PhotoBrowser.h"

namespace qzv {

namespace {

// A titled placeholder for `Request`, unless its owner registered its page.
template <class Request>
void registerPending(Application& app, const char* title) {
  if (app.shared<BoardOpening<Request>>().hasOpener()) return;
  registerOpener<Request>(
      app, [title](Application& app, const Request&) { return Board::make<MarketPendingBoard>(app, title); });
}

void registerCells(Application& app) {
  CellClasses& cells = app.shared<CellClasses>();
  cells.add<B0_BannerCell_iPhone>("B0_BannerCell_iPhone");
  cells.add<B0_BannerPhotoCell_iPhone>("B0_BannerPhotoCell_iPhone");
  cells.add<MarketCell_iPhone>("MarketCell_iPhone");
  cells.add<MarketGroupCell_iPhone>("MarketGroupCell_iPhone");
  cells.add<MarketUserExtCell_iPhone>("MarketUserExtCell_iPhone");
  cells.add<MarketTitleCell_iPhone>("MarketTitleCell_iPhone");
  cells.add<MarketTitleLabelCell_iPhone>("MarketTitleLabelCell_iPhone");
  cells.add<B1_ProductListSearchBarCell_iPhone>("B1_ProductListSearchBarCell_iPhone");
  cells.add<B1_ProductListSearchBackgroundCell_iPhone>("B1_ProductListSearchBackgroundCell_iPhone");
  cells.add<MarketBannerCell_iPhone>("MarketBannerCell_iPhone");
  cells.add<MarketBannerPhotoCell_iPhone>("MarketBannerPhotoCell_iPhone");
  cells.add<MarketTopCell_iPhone>("MarketTopCell_iPhone");
  cells.add<MarketUserCell_iPhone>("MarketUserCell_iPhone");
  cells.add<MarketEvalsCell>("MarketEvalsCell");
  cells.add<MarketListDetailCell_iPhone>("MarketListDetailCell_iPhone");
  cells.add<MarketEvalCell_iPhone>("MarketEvalCell_iPhone");
}

}  // namespace

void registerMarket(Application& app) {
  app.shared<TemplateLibrary>().addTemplateFolder("market");
  registerCells(app);
  app.shared<WearsController>();
  registerOpener<OpenPhotoViewer>(app, [](Application& app, const OpenPhotoViewer& request) {
    std::vector<ImageRef> photos;
    if (request.goods.is_array())
      for (const Json& item : request.goods) photos.push_back(ImageRef::remote(textAt(item, "img_url")));
    auto viewer = PhotoBrowser::make(app, std::move(photos), request.index);
    if (!request.navTitle.empty()) viewer->setTitle(request.navTitle);
    return viewer;
  });
  registerPending<OpenProduct>(app, "商品详情");
  registerPending<OpenSellerProducts>(app, "商品列表");
  registerPending<OpenMemberPage>(app, "个人主页");
  registerPending<OpenGroupDetail>(app, "群组详情");
  registerPending<OpenGroupList>(app, "全部群组");
  registerPending<OpenOwnProducts>(app, "我的商品");
}

}  // namespace qzv
