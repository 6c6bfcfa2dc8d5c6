// qzv-draw-images: draws every bundled picture of resources/images as PNG
// files, plain and "@2x". The pictures in the repository are its output;
// after changing a drawing in app/images/, redraw them all with
//
//   cmake --build build --target qzv-draw-images && build/app/qzv-draw-images
//
// or pass another folder as the one argument to draw there instead.
#include "app/images/ChatPictures.h"
#include "app/images/ControlPictures.h"
#include "app/images/FirstRunPages.h"
#include "app/images/GroupPictures.h"
#include "app/images/IconPictures.h"
#include "app/images/MessageCentrePictures.h"
#include "app/images/NavigationBarPictures.h"
#include "app/images/PictureWriter.h"
#include "app/images/PlaceholderPictures.h"
#include "app/images/ScannerPictures.h"
#include "app/images/TabBarPictures.h"

#include <cstdio>
#include <filesystem>

namespace {

qzv::pictures::Pictures allPictures() {
  using namespace qzv::pictures;
  Pictures all;
  for (Pictures (*theme)() : {tabBarPictures, firstRunPages, navigationBarPictures, controlPictures,
                              placeholderPictures, iconPictures, scannerPictures, groupPictures, chatPictures,
                              messageCentrePictures}) {
    Pictures pictures = theme();
    all.insert(all.end(), pictures.begin(), pictures.end());
  }
  return all;
}

}  // namespace

int main(int argc, char** argv) {
  std::filesystem::path folder =
      argc > 1 ? std::filesystem::path(argv[1]) : std::filesystem::path(QZV_SOURCE_DIR) / "resources" / "images";
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    std::fprintf(stderr, "qzv-draw-images: cannot make %s: %s\n", folder.c_str(), error.message().c_str());
    return 1;
  }
  qzv::pictures::Pictures pictures = allPictures();
  for (const qzv::pictures::Picture& picture : pictures) {
    if (!qzv::pictures::writeBothScales(picture, folder)) {
      std::fprintf(stderr, "qzv-draw-images: cannot write %s\n", picture.name.c_str());
      return 1;
    }
  }
  std::printf("drew %zu pictures into %s\n", pictures.size(), folder.c_str());
  return 0;
}
