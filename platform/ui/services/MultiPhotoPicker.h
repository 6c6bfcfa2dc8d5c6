// A picker of several library photos up to a limit (the free slots of a
// composer). It offers the photo library's pictures through the installed
// PhotoLibrary and, for each photo chosen, hands over a small thumbnail and
// the full-resolution picture (the file's pixels: this machine's library
// keeps no edits to apply). The photos of the last confirmation stay
// remembered as the selection until clearSelection(); a new confirmation
// replaces them.
//
// Owned by the board that opens it. Main-loop thread only; the callbacks
// run on the main loop, at most one of them per open().
#pragma once

#include "platform/device/Bitmap.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qzv {

class Application;

class MultiPhotoPicker {
 public:
  // The longer side of a thumbnail, in pixels; smaller photos keep their size.
  static constexpr int thumbnailSide = 150;

  struct Photo {
    std::filesystem::path file;
    Bitmap thumbnail;
    // Shared with the selection; it may be read on any thread.
    std::shared_ptr<const Bitmap> fullResolution;
  };
  // The chosen photos in the order chosen (a copy of the new selection).
  using Finished = std::function<void(std::vector<Photo>)>;
  // The person cancelled (error empty) or the library could not offer or read the photos.
  using Cancelled = std::function<void(const std::string& error)>;

  explicit MultiPhotoPicker(Application& app);
  ~MultiPhotoPicker();
  MultiPhotoPicker(const MultiPhotoPicker&) = delete;
  MultiPhotoPicker& operator=(const MultiPhotoPicker&) = delete;

  void setOnFinish(Finished onFinish) { onFinish_ = std::move(onFinish); }
  void setOnCancel(Cancelled onCancel) { onCancel_ = std::move(onCancel); }

  // Offers the library's pictures for at most `limit` photos (at least 1).
  // False, with no callback, when no photo library is installed.
  bool open(int limit);

  // The photos of the last confirmation, until cleared.
  const std::vector<Photo>& selection() const { return selection_; }
  // Forgets the remembered photos and lets go of their pictures.
  void clearSelection() { selection_.clear(); }

  // `image` shrunk so that its longer side is at most thumbnailSide pixels.
  static Bitmap thumbnailOf(const Bitmap& image);

 private:
  Application& app_;
  Finished onFinish_;
  Cancelled onCancel_;
  std::vector<Photo> selection_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace qzv
