// The photos of a composer board: up to nine pictures from the camera or
// the library, shown as thumbnails in the board's three-column photo list
// and kept paired, in order, with their uploads (JPEG at the set quality,
// in Base64). A camera photo is encoded at once. Library photos show their
// thumbnails at once and are encoded one at a time on the background
// queue under the "正在处理" tip, whose mask takes the touches; meanwhile
// the photo buttons and deletes do nothing, so the two lists stay paired,
// and a strip gone by then receives nothing. With no slot free both
// buttons answer "不能添加更多图片！"; the library picker offers only the
// free slots. Thumbnails are written as new files below the temporary
// folder, never over an earlier composer's (the window keeps decoded files
// by name). The strip also makes the composer's toolbar: a black bar at the
// bottom with the camera and library buttons, which follows the keyboard.
// While the board's send is under way the buttons and deletes do nothing.
//
// Owned by its board, which forwards its list's deletes.
// Main-loop thread only (the encoding runs on the background queue).
#pragma once

#include "platform/core/Json.h"
#include "platform/ui/list/CellClassName.h"
#include "platform/ui/view/Geometry.h"
#include "platform/ui/services/MultiPhotoPicker.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qzv {

class Application;
class Bitmap;
class Board;
class Button;
class ListView;
class View;
struct PickResult;

class ComposerPhotoStrip {
 public:
  static constexpr int maxPhotos = 9;
  static constexpr double jpegQuality = 0.2;
  static constexpr Points rowHeight = 100;
  static constexpr Points toolbarHeight = 33;

  struct Settings {
    CellClassName cellClass;      // the photo list's cell, made with a thumbnail entry
    std::string folder;           // the thumbnails' folder below the temporary folder
    bool cropCamera = false;      // the camera offers a crop and its result is taken
    std::function<bool()> sending;  // the board's send is under way
  };

  ComposerPhotoStrip(Board& board, Settings settings);
  ~ComposerPhotoStrip();
  ComposerPhotoStrip(const ComposerPhotoStrip&) = delete;
  ComposerPhotoStrip& operator=(const ComposerPhotoStrip&) = delete;

  // Makes `list` the strip's photo list: three columns, a third of its
  // width (less 10) wide and rowHeight high a thumbnail. Null: no list.
  void attach(ListView* list);

  // The thumbnails shown, in order: {"acticeImage": file, "width", "height"}.
  const Json& images() const { return images_; }
  // The uploads, paired with images(): {"acticeImage": Base64 JPEG}.
  const Json& uploads() const { return uploads_; }
  // Library photos are being encoded.
  bool isEncoding() const { return encoding_; }
  // Encoding, or the board's send is under way: the photos stay as they are.
  bool isBusy() const { return encoding_ || (settings_.sending && settings_.sending()); }

  // Adds the toolbar to `parent` at the bottom of the screen: "cameraButton" and
  // "libraryButton" (the board may add more with addToolbarButton).
  std::shared_ptr<View> makeToolbar(View& parent);
  // A 30-point button `id` at `x` of the toolbar showing `image`.
  std::shared_ptr<Button> addToolbarButton(const char* id, const char* image, Points x, std::function<void()> action);
  // Puts the toolbar `bottomGap` above the bottom of its parent (the keyboard's height, or 0).
  void placeToolbar(Points bottomGap);

  // The camera or the library picker for the free slots; nothing while busy.
  void takePhoto();
  void pickFromLibrary();
  // Removes the photo of thumbnail entry `entry` with its upload; nothing while busy.
  void remove(const Json& entry);

 private:
  bool full();
  void cameraPicked(const PickResult& result);
  void libraryPicked(std::vector<MultiPhotoPicker::Photo> photos);
  void addThumbnail(const Bitmap& picture);
  void reload();

  Board& board_;
  Application& app_;
  Settings settings_;
  std::weak_ptr<ListView> list_;
  std::shared_ptr<View> toolbar_;
  Json images_ = Json::array();
  Json uploads_ = Json::array();
  bool encoding_ = false;
  int thumbnails_ = 0;
  MultiPhotoPicker picker_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace qzv
