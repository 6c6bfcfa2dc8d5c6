// qzv-draw-images: draws every bundled picture of resources/images as PNG
// files, plain and "@2x". The pictures in the repository are its output;
// after changing a drawing in app/images/, redraw them all with
//
//   cmake --build build --target qzv-draw-images && build/app/qzv-draw-images
//
// or pass other folders for the bundled pictures and for the sample
// server's market pictures (tools/sample-server/data/images/market).
#include "app/images/ChatBarPictures.h"
#include "app/images/ChatPictures.h"
#include "app/images/ControlPictures.h"
#include "app/images/FeedPictures.h"
#include "app/images/FirstRunPages.h"
#include "app/images/GroupPictures.h"
#include "app/images/IconPictures.h"
#include "app/images/ImGroupPictures.h"
#include "app/images/MessageCentrePictures.h"
#include "app/images/MarketPictures.h"
#include "app/images/NavigationBarPictures.h"
#include "app/images/OrderPictures.h"
#include "app/images/PaymentPictures.h"
#include "app/images/PictureWriter.h"
#include "app/images/PlaceholderPictures.h"
#include "app/images/ProfilePictures.h"
#include "app/images/RecorderPictures.h"
#include "app/images/SampleMarketPictures.h"
#include "app/images/ScannerPictures.h"
#include "app/images/TabBarPictures.h"
#include "generated/BuildPaths.h"

#include <cstdio>
#include <filesystem>

namespace {

qzv::pictures::Pictures allPictures() {
  using namespace qzv::pictures;
  Pictures all;
  for (Pictures (*theme)() : {tabBarPictures, firstRunPages, navigationBarPictures, controlPictures,
                              placeholderPictures, iconPictures, scannerPictures, groupPictures, chatPictures,
                              chatBarPictures, messageCentrePictures, marketPictures, orderPictures, profilePictures,
                              feedPictures, paymentPictures, imGroupPictures, recorderPictures}) {
    Pictures pictures = theme();
    all.insert(all.end(), pictures.begin(), pictures.end());
  }
  return all;
}

// Draws `pictures` into `folder`, made when missing; false after a message on failure.
bool drawAll(const qzv::pictures::Pictures& pictures, const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) {
    std::fprintf(stderr, "qzv-draw-images: cannot make %s: %s\n", folder.c_str(), error.message().c_str());
    return false;
  }
  for (const qzv::pictures::Picture& picture : pictures) {
    if (!qzv::pictures::writeBothScales(picture, folder)) {
      std::fprintf(stderr, "qzv-draw-images: cannot write %s\n", picture.name.c_str());
      return false;
    }
  }
  std::printf("drew %zu pictures into %s\n", pictures.size(), folder.c_str());
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::filesystem::path source = QZV_SOURCE_DIR;
  std::filesystem::path bundled = argc > 1 ? std::filesystem::path(argv[1]) : source / "resources" / "images";
  std::filesystem::path sample =
      argc > 2 ? std::filesystem::path(argv[2]) : source / "tools" / "sample-server" / "data" / "images" / "market";
  return drawAll(allPictures(), bundled) && drawAll(qzv::pictures::sampleMarketPictures(), sample) &&
                 drawAll(qzv::pictures::samplePayWayPictures(), sample.parent_path() / "pay") &&
                 drawAll(qzv::pictures::sampleGenderPictures(), sample.parent_path())
             ? 0
             : 1;
}
