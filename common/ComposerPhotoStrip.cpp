/*
 * Collects a composer's pictures into two parallel JSON arrays, one of thumbnail files for the
 * list and one of Base64 uploads for the send. Camera and library picks both pass the busy and
 * full checks, then add a thumbnail and an upload for each picture. Library uploads arrive later
 * from the background queue, so until then images_ is longer than uploads_ and encoding_ blocks
 * further changes. Index i must mean the same photo in both arrays whenever the strip is not busy.
 */
#include "common/ComposerPhotoStrip.h"

#include "common/PhotoPick.h"
#include "platform/core/Application.h"
#include "platform/core/BackgroundQueue.h"
#include "platform/core/OwnerOnlyFolders.h"
#include "platform/device/DeviceFolders.h"
#include "platform/device/ImageFile.h"
#include "platform/device/PhotoLibrary.h"
#include "platform/ui/board/Board.h"
#include "platform/ui/dialog/AlertDialog.h"
#include "platform/ui/list/ListView.h"
#include "platform/ui/tips/ToastCenter.h"
#include "platform/ui/view/Button.h"
#include "platform/ui/window/Screen.h"

#include <filesystem>

namespace qzv {

ComposerPhotoStrip::ComposerPhotoStrip(Board& board, Settings settings)
    : board_(board), app_(board.app()), settings_(std::move(settings)), picker_(app_) {
  picker_.setOnFinish([this](std::vector<MultiPhotoPicker::Photo> photos) { libraryPicked(std::move(photos)); });
}

ComposerPhotoStrip::~ComposerPhotoStrip() = default;

void ComposerPhotoStrip::attach(ListView* list) {
  if (!list) return;
  // Held weakly: the strip does not keep the list alive, and reload() does nothing once it is
  // gone.
  list_ = std::static_pointer_cast<ListView>(list->shared());
  list->setLineCount(3);
  list->setAnimationSeconds(0.25);
  // Runs on each reload, so the cell width follows the list's current width: 320 gives (320 - 10)
  // / 3, about 103.3 points.
  list->whileReloading([this](ListView& l) {
    const Points width = (l.frame().width - 10) / 3;
    l.setRows(settings_.cellClass, images_, Size{width, rowHeight});
  });
}

std::shared_ptr<View> ComposerPhotoStrip::makeToolbar(View& parent) {
  const Size screen = app_.shared<Screen>().size();
  toolbar_ = View::make<View>();
  toolbar_->setId("toolbar");
  toolbar_->setFrame(Rect{0, screen.height - toolbarHeight, screen.width, toolbarHeight});
  toolbar_->setBackgroundColor(Color::rgb(0, 0, 0));
  addToolbarButton("cameraButton", "activecamera.png", 15, [this] { takePhoto(); });
  addToolbarButton("libraryButton", "activephoto.png", 60, [this] { pickFromLibrary(); });
  parent.addSubview(toolbar_);
  return toolbar_;
}

std::shared_ptr<Button> ComposerPhotoStrip::addToolbarButton(const char* id, const char* image, Points x,
                                                             std::function<void()> action) {
  auto button = View::make<Button>();
  button->setId(id);
  button->setFrame(Rect{x, 1.5, 30, 30});
  button->setBackgroundImage(ImageRef::bundle(image));
  button->addAction(ControlEvent::touchUpInside, std::move(action));
  if (toolbar_) toolbar_->addSubview(button);
  return button;
}

// Measures from the parent's bounds, not the screen: in a parent 568 high, a gap of 216 puts the
// top at 568 - 216 - 33 = 319. Does nothing until the toolbar has a parent.
void ComposerPhotoStrip::placeToolbar(Points bottomGap) {
  const View* parent = toolbar_ ? toolbar_->superview() : nullptr;
  if (!parent) return;
  const Rect bounds = parent->bounds();
  toolbar_->setFrame(Rect{0, bounds.height - bottomGap - toolbarHeight, bounds.width, toolbarHeight});
}

void ComposerPhotoStrip::reload() {
  if (auto list = list_.lock()) list->reloadData();
}

// Not a plain query: when no slot is free it also shows the alert, so call it only in answer to a
// tap.
bool ComposerPhotoStrip::full() {
  if (static_cast<int>(uploads_.size()) < maxPhotos) return false;
  AlertDialog::make(app_, "提示", "不能添加更多图片！", std::nullopt, {"确定"})->show();
  return true;
}

void ComposerPhotoStrip::takePhoto() {
  if (isBusy() || full()) return;
  PhotoLibrary* library = app_.find<PhotoLibrary>();
  if (!library || !library->isSourceTypeAvailable(MediaSource::camera)) return;
  PickOptions options;
  options.source = MediaSource::camera;
  options.allowsEditing = settings_.cropCamera;
  // The result can arrive after the strip is destroyed. alive_ dies with the strip, so the weak
  // pointer must be tested before `this` is used.
  library->pick(options, [this, alive = std::weak_ptr<bool>(alive_)](PickResult result) {
    if (alive.lock()) cameraPicked(result);
  });
}

void ComposerPhotoStrip::cameraPicked(const PickResult& result) {
  if (result.status != PickResult::Status::picked || result.items.empty()) return;
  const PickedMedia& item = result.items.front();
  if (item.kind != MediaKind::image) return;
  // Without a crop result the original picture is taken, even when cropping was offered.
  const Bitmap& picture =
      settings_.cropCamera && !item.editedImage.empty() ? item.editedImage : item.originalImage;
  if (picture.empty()) return;
  // Encoding comes before either array is touched, so a picture that cannot be encoded leaves both
  // unchanged.
  auto upload = jpegBase64(picture, jpegQuality);
  if (!upload) return;
  uploads_.push_back({{"acticeImage", *upload}});
  addThumbnail(picture);
  reload();
}

void ComposerPhotoStrip::pickFromLibrary() {
  if (isBusy() || full()) return;
  PhotoLibrary* library = app_.find<PhotoLibrary>();
  if (!library || !library->isSourceTypeAvailable(MediaSource::savedPhotosAlbum)) return;
  // full() has returned false, so at least one slot is left: with 4 uploads the picker offers 5.
  picker_.open(maxPhotos - static_cast<int>(uploads_.size()));
}

void ComposerPhotoStrip::libraryPicked(std::vector<MultiPhotoPicker::Photo> photos) {
  if (photos.empty()) return;
  app_.shared<ToastCenter>().showLoading(board_, "正在处理");
  // Set before the work is queued; from here to the completion below, isBusy() keeps picks and
  // removals from shifting the indexes.
  encoding_ = true;
  // Shared pointers keep the full pictures alive for the background work, which captures nothing
  // of the strip.
  std::vector<std::shared_ptr<const Bitmap>> pictures;
  for (const MultiPhotoPicker::Photo& photo : photos) {
    addThumbnail(photo.thumbnail);
    pictures.push_back(photo.fullResolution);
  }
  reload();
  app_.shared<BackgroundQueue>().async(
      [pictures = std::move(pictures)] {
        std::vector<std::string> uploads;
        for (const auto& picture : pictures)
          uploads.push_back(picture ? jpegBase64(*picture, jpegQuality).value_or("") : "");
        return uploads;
      },
      [this, alive = std::weak_ptr<bool>(alive_)](std::vector<std::string> uploads) {
        // Must come first: board_ and the members below may no longer exist.
        if (!alive.lock()) return;
        for (std::string& upload : uploads) uploads_.push_back({{"acticeImage", std::move(upload)}});
        app_.shared<ToastCenter>().dismiss(board_);
        encoding_ = false;
        picker_.clearSelection();
      });
}

// Writes the picture as a PNG file and appends its entry to images_; the caller sees to the
// matching upload.
void ComposerPhotoStrip::addThumbnail(const Bitmap& picture) {
  const std::filesystem::path folder = DeviceFolders::of(app_).temporary / settings_.folder;
  std::error_code error;
  error = createOwnerOnlyFolders(folder);
  std::filesystem::path file;
  // The counter only rises, so a removed photo's name is not used again by this strip, and names
  // already on disk are passed over: if photo-1.png exists, photo-2.png is tried. An error from
  // exists() reads as false and ends the loop.
  do file = folder / ("photo-" + std::to_string(++thumbnails_) + ".png");
  while (std::filesystem::exists(file, error));
  if (!ImageFile::writePng(file, picture)) app_.log().info("a composer thumbnail could not be written");
  // Appended even when the file could not be written, which keeps the arrays paired.
  images_.push_back({{"acticeImage", file.string()}, {"width", picture.width()}, {"height", picture.height()}});
}

void ComposerPhotoStrip::remove(const Json& entry) {
  if (isBusy()) return;
  for (std::size_t i = 0; i < images_.size(); ++i) {
    // Entries are compared by value; the file name differs for each photo, so two equal pictures
    // are still told apart.
    if (images_[i] != entry) continue;
    images_.erase(images_.begin() + static_cast<std::ptrdiff_t>(i));
    if (i < uploads_.size()) uploads_.erase(uploads_.begin() + static_cast<std::ptrdiff_t>(i));
    break;
  }
  reload();
}

}  // namespace qzv
