// The pictures of the application bundle: resources/images/, found by name
// ("backleft2.png", or "chatListCellHead" meaning ".png"), the "@2x" file
// first (drawn at scale 2), else the plain one. Decoded once and kept for
// the whole run; a large picture with a pixel file of its own (PixelFile)
// in the pixel folder, made at build time from this very file, is mapped
// from it instead of decoded. A name is one file name: one holding a path
// separator or "..", or naming no file, gives nullptr. A picture wanted soon can be
// decoded ahead on a thread of its own; image() then takes that decoding.
//
// One per Application (app.shared<BundleImages>()); main-loop thread only.
#pragma once

#include "platform/ui/image/Image.h"

#include <filesystem>
#include <future>
#include <map>
#include <string>
#include <string_view>

namespace qzv {

class Application;

class BundleImages {
 public:
  // The bundle of the source tree's resources/images/, with the build's
  // pixel files.
  explicit BundleImages(Application& app);
  // The pictures of `folder`, with the pixel files of `pixelFolder` unless
  // it is empty.
  explicit BundleImages(std::filesystem::path folder, std::filesystem::path pixelFolder = {});
  BundleImages(const BundleImages&) = delete;
  BundleImages& operator=(const BundleImages&) = delete;

  static std::filesystem::path defaultFolder();
  static std::filesystem::path defaultPixelFolder();
  const std::filesystem::path& folder() const { return folder_; }

  // The picture named `name`, or nullptr when there is none; waits for a
  // decoding ahead of that name.
  ImagePtr image(std::string_view name);
  // Starts decoding the picture named `name` on a thread of its own, unless
  // it is decoded or being decoded already.
  void prefetch(std::string_view name);

 private:
  ImagePtr load(const std::string& name) const;
  ImagePtr loadFile(const std::string& fileName, double scale) const;

  std::filesystem::path folder_;
  std::filesystem::path pixelFolder_;
  std::map<std::string, ImagePtr, std::less<>> loaded_;
  std::map<std::string, std::future<ImagePtr>, std::less<>> ahead_;
};

}  // namespace qzv
