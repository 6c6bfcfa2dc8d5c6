/*
 * Runs the full-screen photo pages. Setters only store the pages, start index and title; each
 * appearance reloads the list, whose reload callbacks build the rows and then scroll to the start
 * page. Signals from the page cells close the viewer or open the save sheet, and the sheet's
 * "SAVE" comes back to this board, which fetches the picture and stores it in the album.
 */
#include "market/B3_ProductPhotoBoard_iPhone.h"

#include "market/B3_ProductPhotoSlideCell_iPhone.h"
#include "market/RemoteBitmap.h"
#include "platform/device/PhotoLibrary.h"
#include "platform/ui/dialog/ChoiceSheet.h"
#include "platform/ui/list/ListView.h"
#include "platform/ui/view/PageIndicator.h"

#include <algorithm>

namespace qzv {

namespace {

// Null both when the selector finds nothing and when the view found is of another type, so callers
// check the result.
template <class T>
std::shared_ptr<T> element(Board& board, std::string_view selector) {
  View* found = board.query(selector).view();
  return std::dynamic_pointer_cast<T>(found ? found->shared() : nullptr);
}

}  // namespace

B3_ProductPhotoBoard_iPhone::B3_ProductPhotoBoard_iPhone(Application& app) : Board(app) {
  declareClass(declaredClass);
  handle(B3_ProductPhotoSlideCell_iPhone::declaredClass, "SINGLETAP", [this](ViewSignal&) { dismiss(true); });
  handle(B3_ProductPhotoSlideCell_iPhone::declaredClass, "SAVEPHOTO", &B3_ProductPhotoBoard_iPhone::offerSave);
  handle(declaredClass, "SAVE", [this](ViewSignal&) { save(); });
}

void B3_ProductPhotoBoard_iPhone::createViews() {
  hideNavigationBar();
  showTitle();
  list_ = element<ListView>(*this, "#list");
  pager_ = element<PageIndicator>(*this, "#pager");
  if (pager_) pager_->setHidesForSinglePage(true);
  if (!list_) return;
  list_->setAnimationSeconds(0.25);
  list_->whileReloading([this](ListView& list) { reloadPages(list); });
  list_->didReload([this](ListView& list) {
    // A start page past the last shows the last.
    const int pages = static_cast<int>(list.total());
    // With 3 pages an index of 5 becomes 2. With no pages the upper bound is max(0, -1) = 0, which
    // keeps the clamp range valid.
    const int start = std::clamp(index_, 0, std::max(0, pages - 1));
    if (pager_) {
      pager_->setNumberOfPages(pages);
      pager_->setCurrentPage(start);
    }
    // Each row is as wide as the list, so page 2 of a 390-point list starts at offset 780.
    list.setContentOffset({list.bounds().width * start, 0}, false);
  });
  list_->scrollingStopped([this](ListView&) { followPages(); });
}

void B3_ProductPhotoBoard_iPhone::showTitle() {
  setTitle(navTitle_);
  query("#navTitle").text(navTitle_).hidden(navTitle_.empty());
}

void B3_ProductPhotoBoard_iPhone::didAppear() {
  if (list_) list_->reloadData();
}

void B3_ProductPhotoBoard_iPhone::deleteViews() {
  list_.reset();
  pager_.reset();
}

void B3_ProductPhotoBoard_iPhone::reloadPages(ListView& list) {
  list.setRows(B3_ProductPhotoSlideCell_iPhone::declaredClass, goods_, list.bounds().size());
}

void B3_ProductPhotoBoard_iPhone::followPages() {
  if (!list_ || !pager_) return;
  pager_->setNumberOfPages(static_cast<int>(list_->total()));
  pager_->setCurrentPage(list_->pageIndex());
}

void B3_ProductPhotoBoard_iPhone::offerSave(ViewSignal& signal) {
  TemplateCell* page = signal.sourceCell();
  // Copied now because the choice arrives later, when the list may have reused the cell for
  // another page.
  photoDict_ = page ? page->data() : Json();
  auto sheet = ChoiceSheet::make(app());
  sheet->addChoice("保存图片", "SAVE", ChoiceRole::destructive);
  sheet->addChoice("取消", "", ChoiceRole::cancel);
  // Routes the choice to this board, where the "SAVE" handler is registered.
  sheet->setSignalOwner(*this);
  sheet->showIn(*view());
}

void B3_ProductPhotoBoard_iPhone::save() {
  fetchBitmap(app(), textAt(photoDict_, "img_url"), guarded([this](std::optional<Bitmap> picture) {
    PhotoLibrary* album = app().find<PhotoLibrary>();
    if (!picture || !album) return;
    album->saveImage(*picture, guarded([this](DeviceResult<std::filesystem::path> saved) {
      // Closes only after the write has succeeded, not when the picture arrives.
      if (saved.ok()) dismiss(true);
    }));
  }));
}

}  // namespace qzv
