/*
 * Runs a paged row of pictures in which the list is the one source of truth and the indicator
 * copies it. New data reloads the list, the reload hook lays out the pages, and followPages then
 * reads the page count and position back. Both views are looked up again at each use, and a
 * template without either is tolerated.
 */
#include "market/PagedBannerCell.h"

#include "market/BannerPhotoCell.h"
#include "platform/ui/list/ListView.h"
#include "platform/ui/signal/ViewSignal.h"
#include "platform/ui/view/PageIndicator.h"

namespace qzv {

PagedBannerCell::PagedBannerCell(Application& app, CellClassName pageClass)
    : TemplateCell(app), pageClass_(pageClass) {}

void PagedBannerCell::load() {
  ListView* list = pages();
  if (!list) return;
  list->setAnimationSeconds(0.25);
  // The page size is read at each reload, so pages follow the list's current bounds.
  list->whileReloading([this](ListView& pagesList) {
    pagesList.setRows(pageClass_, data(), pagesList.bounds().size());
  });
  list->didReload([this](ListView&) { followPages(); });
  list->scrollingStopped([this](ListView&) { followPages(); });
  if (PageIndicator* indicator = pager()) indicator->setHidesForSinglePage(true);
}

void PagedBannerCell::dataDidChange() {
  if (ListView* list = pages()) list->reloadData();
}

void PagedBannerCell::followPages() {
  ListView* list = pages();
  PageIndicator* indicator = pager();
  if (!list || !indicator) return;
  indicator->setNumberOfPages(static_cast<int>(list->total()));
  indicator->setCurrentPage(list->pageIndex());
}

MarketBannerCell_iPhone::MarketBannerCell_iPhone(Application& app)
    : PagedBannerCell(app, MarketBannerPhotoCell_iPhone::declaredClass) {
  declareClass(declaredClass);
  handle(MarketBannerPhotoCell_iPhone::declaredClass, "TAPPED", [this](ViewSignal& signal) {
    TemplateCell* page = signal.sourceCell();
    // Without a source cell the signal still goes out, with a null object.
    raise("PHOTOSLIDE", page ? page->data() : Json());
  });
}

}  // namespace qzv
