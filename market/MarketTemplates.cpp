/*
 * Makes the market's templates and cell classes known to the shared registries of one Application.
 * Everything hangs on the template folder: if it is already on the search path, the function
 * returns before it touches the cell classes or the controller. Call it before a market template
 * is built, because lists ask for their cells by class name.
 */
#include "market/MarketTemplates.h"

#include "market/BannerPhotoCell.h"
#include "market/MarketCell_iPhone.h"
#include "market/MarketEvalCell_iPhone.h"
#include "market/MarketEvalsCell.h"
#include "market/MarketGroupCell_iPhone.h"
#include "market/MarketListDetailCell_iPhone.h"
#include "market/MarketTitleCell_iPhone.h"
#include "market/MarketTopCell_iPhone.h"
#include "market/MarketUserCell_iPhone.h"
#include "market/MarketUserExtCell_iPhone.h"
#include "market/PagedBannerCell.h"
#include "market/ProductListSearchCells.h"
#include "market/WearsController.h"
#include "platform/ui/cell/CellClasses.h"
#include "platform/core/Application.h"
#include "platform/ui/layout/TemplateLibrary.h"

#include <algorithm>
#include <filesystem>

namespace qzv {

void registerMarket(Application& app) {
  TemplateLibrary& library = app.shared<TemplateLibrary>();
  const std::filesystem::path folder = std::filesystem::path(QZV_SOURCE_DIR) / "view_iPhone" / "templates" / "market";
  const auto& path = library.searchPath();
  // The search path itself is the mark of an earlier run, so no separate flag is kept. The paths
  // are compared as written, without asking the file system, so the folder must be spelled the
  // same way on each call.
  if (std::find(path.begin(), path.end(), folder) != path.end()) return;
  library.addSearchPath(folder);
  CellClasses& cells = app.shared<CellClasses>();
  // The text must equal the class's declaredClass, which lists pass to setRows to name their
  // cells.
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
  // Called for its effect alone: asking for the shared controller brings it into being, and the
  // result is dropped.
  app.shared<WearsController>();
}

}  // namespace qzv
