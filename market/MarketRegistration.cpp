/*
 * Connects the market to the application at start-up: its templates, cell classes, shared
 * controllers and the functions that build its boards on request. Lists can then name a cell by
 * its declaredClass, and other code can open a page through a request type without including the
 * board's header. The openers only build and prepare a board; pushing it is left to the caller, as
 * pushOpened() does.
 */
#include "market/MarketRegistration.h"

#include "common/BoardOpening.h"
#include "common/OpenOwnProducts.h"
#include "common/OpenPhotoViewer.h"
#include "common/OpenProduct.h"
#include "common/OpenSellerProducts.h"
#include "market/B3_ProductPhotoBoard_iPhone.h"
#include "market/B3_ProductPhotoSlideCell_iPhone.h"
#include "market/BannerPhotoCell.h"
#include "market/MarketCell_iPhone.h"
#include "market/MarketDetailBoard_iPhone.h"
#include "market/MarketEvalCell_iPhone.h"
#include "market/MarketEvalsCell.h"
#include "market/MarketExtrasCell_iPhone.h"
#include "market/MarketExtrasDetailCell_iPhone.h"
#include "market/MarketGroupCell_iPhone.h"
#include "market/MarketListBoard_iPhone.h"
#include "market/MarketListDetailCell_iPhone.h"
#include "market/MarketTitleCell_iPhone.h"
#include "market/MarketTopCell_iPhone.h"
#include "market/MarketUserCell_iPhone.h"
#include "market/MarketUserExtCell_iPhone.h"
#include "market/PagedBannerCell.h"
#include "market/ProductListSearchCells.h"
#include "market/WearsAddBottomCell_iPhone.h"
#include "market/WearsAddCommitCell_iPhone.h"
#include "market/WearsAddExtrasCell_iPhone.h"
#include "market/WearsBoard_iPhone.h"
#include "market/WearsBottomCell_iPhone.h"
#include "market/WearsCatagoryCell_iPhone.h"
#include "market/WearsController.h"
#include "market/WearsExtrasAddCell.h"
#include "market/WearsExtrasItemCell.h"
#include "market/WearsImageController.h"
#include "market/WearsTopCell_iPhone.h"
#include "market/WearsTopPhotoCell_iPhone.h"
#include "market/WearsModel.h"
#include "platform/ui/cell/CellClasses.h"
#include "platform/ui/layout/TemplateLibrary.h"

namespace qzv {

namespace {

// Lists refer to cells by class name in setRows(), so a new cell class needs its own line here.
// That includes cells shown inside other cells, such as MarketEvalCell_iPhone within
// MarketEvalsCell.
void registerCells(Application& app) {
  CellClasses& cells = app.shared<CellClasses>();
  cells.add<B0_BannerCell_iPhone>();
  cells.add<B0_BannerPhotoCell_iPhone>();
  cells.add<MarketCell_iPhone>();
  cells.add<MarketGroupCell_iPhone>();
  cells.add<MarketUserExtCell_iPhone>();
  cells.add<MarketTitleCell_iPhone>();
  cells.add<MarketTitleLabelCell_iPhone>();
  cells.add<B1_ProductListSearchBarCell_iPhone>();
  cells.add<B1_ProductListSearchBackgroundCell_iPhone>();
  cells.add<MarketBannerCell_iPhone>();
  cells.add<MarketBannerPhotoCell_iPhone>();
  cells.add<MarketTopCell_iPhone>();
  cells.add<MarketUserCell_iPhone>();
  cells.add<MarketEvalsCell>();
  cells.add<MarketListDetailCell_iPhone>();
  cells.add<MarketEvalCell_iPhone>();
  cells.add<MarketExtrasCell_iPhone>();
  cells.add<MarketExtrasDetailCell_iPhone>();
  cells.add<B3_ProductPhotoSlideCell_iPhone>();
  cells.add<WearsBottomCell_iPhone>();
  cells.add<WearsTopPhotoCell_iPhone>();
  cells.add<WearsTopCell_iPhone>();
  cells.add<WearsAddBottomCell_iPhone>();
  cells.add<WearsExtrasAddCell>();
  cells.add<WearsExtrasItemCell>();
  cells.add<WearsAddCommitCell_iPhone>();
  cells.add<WearsAddExtrasCell_iPhone>();
  cells.add<WearsCatagoryCell_iPhone>();
}

}  // namespace

void registerMarket(Application& app) {
  app.shared<TemplateLibrary>().addTemplateFolder("market");
  registerCells(app);
  // The results of these two calls are unused; they are made so that both controllers exist from
  // start-up, before a board sends its first request.
  app.shared<WearsController>();
  app.shared<WearsImageController>();
  // All three values are copied from the request before the viewer is returned, so it is complete
  // by the time a caller can push it.
  registerOpener<OpenPhotoViewer>(app, [](Application& app, const OpenPhotoViewer& request) {
    auto viewer = Board::make<B3_ProductPhotoBoard_iPhone>(app);
    viewer->setGoods(request.goods);
    viewer->setNavTitle(request.navTitle);
    viewer->setIndex(request.index);
    return viewer;
  });
  // The product page asks for its product again.
  registerOpener<OpenProduct>(app, [](Application& app, const OpenProduct& request) {
    auto product = Board::make<MarketDetailBoard_iPhone>(app);
    // setPid() takes Json, which lets the product list pass a row's "product_id" just as it came;
    // the request's pid is wrapped to match.
    product->setPid(Json(request.pid));
    // WearsModel is shared, so its flag may still be set from an earlier product; it is cleared at
    // every opening, not just the first.
    app.shared<WearsModel>().setLoaded(false);
    return product;
  });
  // The uid has to be set before the board appears, because its first request is sent then and
  // carries it.
  registerOpener<OpenSellerProducts>(app, [](Application& app, const OpenSellerProducts& request) {
    auto products = Board::make<MarketListBoard_iPhone>(app);
    products->setUid(request.uid);
    return products;
  });
  // This request's values aren't read: its type alone picks the board.
  registerOpener<OpenOwnProducts>(
      app, [](Application& app, const OpenOwnProducts&) { return Board::make<WearsBoard_iPhone>(app); });
}

}  // namespace qzv
