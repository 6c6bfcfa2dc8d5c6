/*
 * Lets a board obtain one photo and turn it into upload text. The sheet functions offer only the
 * sources the photo library reports, and the choice reaches the owner as a signal.
 * pickEditedPhoto() runs the picker and delivers through a callback; jpegBase64() is a separate
 * step on the picture.
 */
#include "common/PhotoPick.h"

#include "common/Base64.h"
#include "platform/core/Application.h"
#include "platform/device/ImageFile.h"
#include "platform/device/PhotoLibrary.h"
#include "platform/ui/dialog/ChoiceSheet.h"

#include <utility>

namespace qzv {

void addPhotoSourceChoices(Application& app, ChoiceSheet& sheet, std::string cameraTitle, std::string albumTitle,
                           const std::string& signalPrefix) {
  PhotoLibrary* library = app.find<PhotoLibrary>();
  // Without a photo library no source is added, so the sheet of showPhotoSheet() still opens with
  // just its other choices.
  if (!library) return;
  if (library->isSourceTypeAvailable(MediaSource::camera))
    sheet.addChoice(std::move(cameraTitle), signalPrefix + "_FROM_CAMERA");
  if (library->isSourceTypeAvailable(MediaSource::savedPhotosAlbum))
    sheet.addChoice(std::move(albumTitle), signalPrefix + "_FROM_LIBRARY");
}

void showPhotoSheet(Application& app, SignalResponder& owner, bool offersDelete, std::string cameraTitle,
                    std::string albumTitle) {
  auto sheet = ChoiceSheet::make(app);
  addPhotoSourceChoices(app, *sheet, std::move(cameraTitle), std::move(albumTitle));
  if (offersDelete) sheet->addChoice("删除", "DELETE_PHOTO");
  sheet->addChoice("取消", "", ChoiceRole::cancel);
  sheet->setSignalOwner(owner);
  sheet->showInWindow();
}

void pickEditedPhoto(Application& app, bool camera, std::function<void(Bitmap)> picked) {
  PhotoLibrary* library = app.find<PhotoLibrary>();
  if (!library || !library->isSourceTypeAvailable(camera ? MediaSource::camera : MediaSource::savedPhotosAlbum)) return;
  PickOptions options;
  options.source = camera ? MediaSource::camera : MediaSource::photoLibrary;
  options.allowsEditing = true;
  // The callback keeps `app` by reference, so the Application must outlive an open picker.
  library->pick(options, [&app, picked = std::move(picked)](PickResult result) {
    if (result.status == PickResult::Status::failed) app.log().info("the photo picker failed: " + result.error);
    // A failure is logged above and then ends here like a cancellation; `picked` is called for
    // neither.
    if (result.status != PickResult::Status::picked || result.items.empty()) return;
    Bitmap& edited = result.items.front().editedImage;
    if (!edited.empty()) picked(std::move(edited));
  });
}

std::optional<std::string> jpegBase64(const Bitmap& picture, double quality) {
  auto jpeg = ImageFile::encodeJpeg(picture, quality);
  if (!jpeg) return std::nullopt;
  return base64Encoding(Bytes(jpeg.value().begin(), jpeg.value().end()));
}

}  // namespace qzv
