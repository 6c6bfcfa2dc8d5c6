// The full-screen photo viewer shell: a black screen presented modally
// that pages sideways through pictures (one zoomable page each, "#photoPageN")
// with a page indicator under them and an optional title. A single tap closes it
// (dismissed, animated); a press of longPressSeconds on a page offers a
// sheet "保存图片" / "取消"; saving writes the page's picture to the
// saved-photos album (PhotoLibrary) and closes the viewer once saved; a
// picture that cannot be had or a failed write keeps it open, silently.
// A picture still loading shows "placeholder_image.png".
//
//   auto browser = PhotoBrowser::make(app, pictures, 2);
//   board.present(browser, true);
//
// Owned by whoever presents it (shared_ptr). Main-loop thread only.
#pragma once

#include "platform/ui/board/ViewController.h"
#include "platform/ui/image/Image.h"
#include "platform/ui/view/ImageRef.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qzv {

class PageIndicator;
class ScrollView;
class Label;

class PhotoBrowser : public ViewController {
 public:
  static constexpr double longPressSeconds = 1;

  static std::shared_ptr<PhotoBrowser> make(Application& app, std::vector<ImageRef> photos, int startIndex = 0);
  PhotoBrowser(Application& app, std::vector<ImageRef> photos, int startIndex);

  const std::vector<ImageRef>& photos() const { return photos_; }
  void setTitle(std::string title);
  // The page shown.
  int currentIndex() const { return index_; }
  // Offers the save sheet for the page shown (what the long press does).
  void offerSave();
  // Runs each time before the browser closes itself (a tap, a save).
  void setWillClose(std::function<void()> hook) { willClose_ = std::move(hook); }
  // Whether a save that failed closes the browser too (off by default).
  void setClosesAfterFailedSave(bool closes) { closesAfterFailedSave_ = closes; }

 protected:
  std::shared_ptr<View> loadView() override;
  void viewDidLoad() override;

 private:
  void pageChanged();
  void save();
  void close();
  ImagePtr pictureShown() const;

  std::vector<ImageRef> photos_;
  int index_;
  std::string title_;
  std::shared_ptr<ScrollView> pages_;
  std::shared_ptr<PageIndicator> indicator_;
  std::shared_ptr<Label> titleLabel_;
  std::function<void()> willClose_;
  bool closesAfterFailedSave_ = false;
};

}  // namespace qzv
