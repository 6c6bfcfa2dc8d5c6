/*
 * Pages full-screen through a list of pictures and saves the one shown. Loading the view builds
 * one zoomable page per picture inside a paging scroll view; when scrolling settles, the scroll
 * view's page is copied into index_, which drives the indicator and tells saving which picture to
 * take. A long press opens a sheet, whose save choice comes back as a signal; the picture is then
 * found, converted to a plain bitmap and handed to the photo library. Taps and finished saves end
 * in the same closing step.
 */
#include "platform/ui/photo/PhotoBrowser.h"

#include "platform/core/Application.h"
#include "platform/device/PhotoLibrary.h"
#include "platform/ui/dialog/ChoiceSheet.h"
#include "platform/ui/gesture/LongPressGesture.h"
#include "platform/ui/image/BundleImages.h"
#include "platform/ui/image/Image.h"
#include "platform/ui/image/ImageDecoder.h"
#include "platform/ui/image/RemoteImageView.h"
#include "platform/ui/photo/ZoomView.h"
#include "platform/ui/view/Label.h"
#include "platform/ui/view/PageIndicator.h"
#include "platform/ui/window/Screen.h"

#include <algorithm>

namespace qzv {

namespace {

constexpr Points kIndicatorHeight = 20;
constexpr Points kIndicatorBottom = 30;
constexpr Points kTitleTop = 28;

// Straight-alpha RGBA of a decoded picture.
Bitmap bitmapOf(const Image& image) {
  int width = image.pixelWidth();
  int height = image.pixelHeight();
  Bitmap bitmap(width, height, 4);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      std::uint32_t argb = image.pixel(x, y);
      std::uint8_t a = argb >> 24;
      // The colours are stored multiplied by alpha, and dividing by alpha restores them: with a =
      // 128, a stored 64 becomes 64 * 255 / 128 = 127. A fully clear pixel gives 0 instead of a
      // division by zero, and the cap keeps a channel larger than its alpha from wrapping in eight
      // bits.
      auto channel = [a](std::uint32_t premultiplied) -> std::uint8_t {
        return a == 0 ? 0 : static_cast<std::uint8_t>(std::min<std::uint32_t>(255, premultiplied * 255 / a));
      };
      std::uint8_t* out = bitmap.pixel(x, y);
      out[0] = channel((argb >> 16) & 0xff);
      out[1] = channel((argb >> 8) & 0xff);
      out[2] = channel(argb & 0xff);
      out[3] = a;
    }
  return bitmap;
}

// The class of the browser's pages: a scroll view that turns a page at a time.
class PageScroller : public ScrollView {
 public:
  explicit PageScroller(std::function<void()> settled) : settled_(std::move(settled)) {
    declareClass("PhotoBrowserPages");
    setPagingEnabled(true);
  }

 protected:
  // Reacts to the end of scrolling alone, so the index and the indicator stay put while a drag is
  // still between two pages.
  void scrollEvent(ScrollEvent event) override {
    if (event == ScrollEvent::didEndScrolling && settled_) settled_();
  }

 private:
  std::function<void()> settled_;
};

}  // namespace

std::shared_ptr<PhotoBrowser> PhotoBrowser::make(Application& app, std::vector<ImageRef> photos, int startIndex) {
  return std::make_shared<PhotoBrowser>(app, std::move(photos), startIndex);
}

// photos_ is declared before index_ and so is filled first, which lets the clamp read its size.
// Three photos with a start of 7 give 2; with no photos the upper bound is max(0, -1) = 0, which
// keeps the clamp's range valid.
PhotoBrowser::PhotoBrowser(Application& app, std::vector<ImageRef> photos, int startIndex)
    : ViewController(app),
      photos_(std::move(photos)),
      index_(std::clamp(startIndex, 0, std::max(0, static_cast<int>(photos_.size()) - 1))) {
  declareClass("PhotoBrowser");
  // offerSave names this controller as the sheet's signal owner, so the save choice arrives here
  // under the same signal name; the two strings must stay equal.
  handle("PhotoBrowser", "SAVEPHOTO", [this](ViewSignal&) { save(); });
}

void PhotoBrowser::setTitle(std::string title) {
  title_ = std::move(title);
  // The label exists only once the view has loaded; a title set earlier waits in title_ until
  // viewDidLoad writes it.
  if (titleLabel_) titleLabel_->setText(title_);
}

std::shared_ptr<View> PhotoBrowser::loadView() {
  Rect screen = app().shared<Screen>().bounds();
  auto root = View::make<View>();
  root->setFrame(screen);
  root->setBackgroundColor(Color::black());
  return root;
}

void PhotoBrowser::viewDidLoad() {
  Rect screen = app().shared<Screen>().bounds();
  auto pages = View::make<PageScroller>(guarded([this] { pageChanged(); }));
  pages->setId("photoPages");
  pages->setFrame(screen);
  for (std::size_t i = 0; i < photos_.size(); ++i) {
    auto page = View::make<ZoomView>(app());
    page->setId("photoPage" + std::to_string(i));
    // Pages lie side by side, one screen width apart: on a screen 320 points wide, page 2 starts
    // at x = 640. The content width and the starting offset below use the same step, so the first
    // page shown is the one at index_.
    page->setFrame(screen.offsetBy(screen.width * static_cast<double>(i), 0));
    page->imageView().setPlaceholder(ImageRef::bundle("placeholder_image.png"));
    page->imageView().setImage(photos_[i]);
    page->setSingleTapAction(guarded([this] { close(); }));
    // One press passes through several states; acting on began alone keeps the later ones from
    // opening further sheets.
    page->addGestureRecognizer(std::make_shared<LongPressGesture>(
        app(),
        guarded([this](GestureRecognizer& gesture) { if (gesture.state() == GestureState::began) offerSave(); }),
        longPressSeconds));
    pages->addSubview(page);
  }
  pages->setContentSize({screen.width * static_cast<double>(photos_.size()), screen.height});
  pages->setContentOffset({screen.width * index_, 0});
  view()->addSubview(pages);

  indicator_ = View::make<PageIndicator>();
  indicator_->setId("photoPager");
  indicator_->setFrame({0, screen.height - kIndicatorBottom - kIndicatorHeight, screen.width, kIndicatorHeight});
  indicator_->setHidesForSinglePage(true);
  indicator_->setNumberOfPages(static_cast<int>(photos_.size()));
  indicator_->setCurrentPage(index_);
  // The indicator lies in front of the pages, so it must not take the taps and drags meant for
  // them.
  indicator_->setUserInteractionEnabled(false);
  view()->addSubview(indicator_);

  titleLabel_ = View::make<Label>();
  titleLabel_->setId("photoTitle");
  titleLabel_->setFrame({0, kTitleTop, screen.width, 24});
  titleLabel_->mutableStyle().textColor = Color::white(1);
  titleLabel_->mutableStyle().font = Font{"", 16, false};
  titleLabel_->mutableStyle().textAlignment = TextAlignment::center;
  titleLabel_->setText(title_);
  view()->addSubview(titleLabel_);
  pages_ = pages;
}

void PhotoBrowser::pageChanged() {
  // The index is kept within photos_ whatever page the scroll view reports, because pictureShown
  // uses it as a subscript.
  index_ = std::clamp(pages_->currentPage(), 0, std::max(0, static_cast<int>(photos_.size()) - 1));
  indicator_->setCurrentPage(index_);
}

void PhotoBrowser::offerSave() {
  if (photos_.empty()) return;
  auto sheet = ChoiceSheet::make(app());
  sheet->addChoice("保存图片", "SAVEPHOTO", ChoiceRole::destructive);
  sheet->addChoice("取消", "", ChoiceRole::cancel);
  sheet->setSignalOwner(*this);
  sheet->showIn(*view());
}

// Prefers the picture the page has already loaded, which is the sole source for a remote photo.
// Otherwise the reference supplies it: from memory, by decoding the file, or from the bundle. Null
// means there is nothing to save.
ImagePtr PhotoBrowser::pictureShown() const {
  // Pages were added in the order of photos_, so one index finds both the page and its reference.
  // Without photos, index 0 is not below the count 0 and the result is null, as it is before the
  // view has loaded.
  if (!pages_ || index_ >= static_cast<int>(pages_->subviews().size())) return nullptr;
  auto* page = dynamic_cast<ZoomView*>(pages_->subviews()[static_cast<std::size_t>(index_)].get());
  if (!page) return nullptr;
  if (auto* remote = dynamic_cast<RemoteImageView*>(&page->imageView()); remote && remote->picture())
    return remote->picture();
  const ImageRef& ref = photos_[static_cast<std::size_t>(index_)];
  if (ref.source == ImageRef::Source::memory) return ref.picture;
  if (ref.source == ImageRef::Source::file) return ImageDecoder::decodeFile(ref.value);
  if (ref.source == ImageRef::Source::bundle) return app().shared<BundleImages>().image(ref.value);
  return nullptr;
}

void PhotoBrowser::save() {
  ImagePtr picture = pictureShown();
  PhotoLibrary* library = app().find<PhotoLibrary>();
  if (!picture || !library) return;
  // The result arrives in a callback, so closing waits for it instead of following the call.
  library->saveImage(bitmapOf(*picture), guarded([this](DeviceResult<std::filesystem::path> saved) {
    if (saved.ok() || closesAfterFailedSave_) close();
  }));
}

// The hook runs first, while the browser is still presented. Code that calls dismiss directly
// bypasses the hook.
void PhotoBrowser::close() {
  if (willClose_) willClose_();
  dismiss(true);
}

}  // namespace qzv
