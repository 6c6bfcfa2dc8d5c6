/*
 * Runs the photo viewer around one paged list. createViews only registers the list's callbacks;
 * didAppear starts the reload that builds the pages, and the callback after it sets the indicator
 * and the starting offset. Signals raised by the page cells either close the viewer or open the
 * save sheet, whose answer comes back to choiceSheetClickedButtonAtIndex.
 */
#include "chat/ChatPhotoSlideBoard_iPhone.h"

#include "chat/ChatPhotoSlideCell_iPhone.h"
#include "platform/core/Application.h"
#include "platform/device/ImageFile.h"
#include "platform/device/PhotoLibrary.h"
#include "platform/ui/cell/TemplateCell.h"
#include "platform/ui/dialog/ChoiceSheet.h"
#include "platform/ui/list/ListView.h"
#include "platform/ui/signal/ViewSignal.h"
#include "platform/ui/view/PageIndicator.h"
#include "platform/ui/window/Screen.h"

namespace qzv {

ChatPhotoSlideBoard_iPhone::ChatPhotoSlideBoard_iPhone(Application& app) : Board(app) {
  declareClass(declaredClass);
  setTabbar(Tabbar::hidden);
  handle(ChatPhotoSlideCell_iPhone::declaredClass, "ZOOM_TAPPED", [this](ViewSignal&) { close(); });
  handle(ChatPhotoSlideCell_iPhone::declaredClass, "SAVEPHOTO", [this](ViewSignal& signal) {
    TemplateCell* page = signal.sourceCell();
    // Kept now because the sheet answers later, when the signal and its cell are no longer at
    // hand.
    photoDict_ = page ? page->data() : Json();
    auto sheet = ChoiceSheet::make(this->app());
    // Added first because the answer handler takes index 0 as save; a choice put before it would
    // be saved instead.
    sheet->addChoice("保存图片", "", ChoiceRole::destructive);
    sheet->addChoice("取消", "", ChoiceRole::cancel);
    sheet->setDelegate(*this);
    sheet->showIn(*view());
  });
}

ListView* ChatPhotoSlideBoard_iPhone::list() { return query("#list").as<ListView>(); }
PageIndicator* ChatPhotoSlideBoard_iPhone::pager() { return query("#pager").as<PageIndicator>(); }

void ChatPhotoSlideBoard_iPhone::createViews() {
  setTitle(navTitle_);
  showBarButton(BarSide::left, BarButton::picture("backleft2.png"));
  view()->setBackgroundColor(Color::black());
  ListView* pages = list();
  if (!pages) return;
  pages->setAnimationSeconds(0.25);
  pages->whileReloading([this](ListView& l) {
    // Each row takes the list's full size, which makes one picture one page.
    l.setRows(ChatPhotoSlideCell_iPhone::declaredClass, goods_, l.bounds().size());
  });
  pages->didReload([this](ListView& l) {
    if (PageIndicator* indicator = pager()) {
      indicator->setNumberOfPages(static_cast<int>(l.total()));
      indicator->setCurrentPage(index_);
    }
    // On a screen 320 wide, index 2 gives an offset of 640. This counts on a page being as wide as
    // the screen.
    l.setContentOffset(Point{app().shared<Screen>().bounds().width * index_, 0}, false);
  });
  pages->scrollingStopped([this](ListView& l) {
    if (PageIndicator* indicator = pager()) {
      indicator->setNumberOfPages(static_cast<int>(l.total()));
      // The indicator follows the list here, while index_ stays the starting page that a reload
      // returns to.
      indicator->setCurrentPage(l.pageIndex());
    }
  });
}

void ChatPhotoSlideBoard_iPhone::loadDatas() { setTitle(navTitle_); }

void ChatPhotoSlideBoard_iPhone::didAppear() {
  if (ListView* pages = list()) pages->reloadData();
}

void ChatPhotoSlideBoard_iPhone::deleteViews() { photoDict_ = Json(); }

void ChatPhotoSlideBoard_iPhone::choiceSheetClickedButtonAtIndex(ChoiceSheet&, int index) {
  if (index != 0) return;
  PhotoLibrary* library = app().find<PhotoLibrary>();
  auto picture = ImageFile::read(textAt(photoDict_, "img_url"));
  // Without a photo library or a readable file nothing is saved, and the viewer stays open.
  if (!library || !picture) {
    app().log().info("message is picture unreadable");
    return;
  }
  library->saveImage(picture.value(), guarded([this](DeviceResult<std::filesystem::path> saved) {
    if (!saved) {
      app().log().info("message is " + saved.error());
      return;
    }
    app().log().info("message is 成功保存到相册");
    close();
  }));
}

void ChatPhotoSlideBoard_iPhone::close() {
  // The completion captures the application and not the board, so it does not touch the board
  // after the dismissal.
  dismiss(true, [&app = app()] { app.log().info("取消视图"); });
}

}  // namespace qzv
