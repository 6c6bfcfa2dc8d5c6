#pragma once
// The one way a board takes a single photo from the member: a choice sheet
// offering the camera (only where there is one) and the album, the picker with
// cropping, and the picture's upload form (JPEG at a quality, in Base64).
// The sheet's choices send "PHOTO_FROM_CAMERA" and "PHOTO_FROM_LIBRARY" to its
// signal owner; the board answers them with `pickEditedPhoto`.

#include "platform/device/Bitmap.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace qzv {

class Application;
class ChoiceSheet;
class SignalResponder;

// Adds "拍照" and "从相册选择" (or the titles given) for the sources this
// device has; their signals are `signalPrefix` + "_FROM_CAMERA" and
// "_FROM_LIBRARY" (the opening board's names).
void addPhotoSourceChoices(Application& app, ChoiceSheet& sheet, std::string cameraTitle = "拍照",
                           std::string albumTitle = "从相册选择", const std::string& signalPrefix = "PHOTO");

// Shows the sheet of a photo slot over the window: the sources as above, then
// "删除" (signal "DELETE_PHOTO") when `offersDelete`, and "取消"; the choices
// signal `owner`.
void showPhotoSheet(Application& app, SignalResponder& owner, bool offersDelete, std::string cameraTitle = "拍照",
                    std::string albumTitle = "从相册选择");

// Opens the picker with cropping on the camera or the album. `picked` gets the
// cropped picture (handed over, not copied) on the main loop only when a
// picture was taken (a board passes it guarded); a failed picker is logged,
// a cancelled one says nothing.
void pickEditedPhoto(Application& app, bool camera, std::function<void(Bitmap)> picked);

// The picture as the server takes an upload: JPEG at `quality`, in Base64.
std::optional<std::string> jpegBase64(const Bitmap& picture, double quality);

}  // namespace qzv
