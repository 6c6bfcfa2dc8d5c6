/*
 * Looks up pictures by name through two maps: loaded_ holds finished results, ahead_ holds
 * decodings running on other threads. image() answers from loaded_, else collects the pending
 * decoding, else loads on the calling thread, and then stores the result. Both routes use load(),
 * which picks the file and scale, and loadFile(), which prefers a mapped pixel file to decoding.
 */
#include "platform/ui/image/BundleImages.h"

#include "generated/BuildPaths.h"
#include "platform/device/AtomicFile.h"
#include "platform/ui/image/ImageDecoder.h"
#include "platform/ui/image/PixelFile.h"

namespace qzv {
namespace {

bool isPlainFileName(std::string_view name) {
  return !name.empty() && name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos &&
         name.find("..") == std::string_view::npos;
}

}  // namespace

BundleImages::BundleImages(Application&) : BundleImages(defaultFolder(), defaultPixelFolder()) {}

BundleImages::BundleImages(std::filesystem::path folder, std::filesystem::path pixelFolder)
    : folder_(std::move(folder)), pixelFolder_(std::move(pixelFolder)) {}

std::filesystem::path BundleImages::defaultFolder() {
  return std::filesystem::path(QZV_SOURCE_DIR) / "resources" / "images";
}

std::filesystem::path BundleImages::defaultPixelFolder() { return QZV_BUNDLE_PIXELS_DIR; }

ImagePtr BundleImages::image(std::string_view name) {
  if (!isPlainFileName(name)) return nullptr;
  if (auto found = loaded_.find(name); found != loaded_.end()) return found->second;
  std::string key(name);
  ImagePtr image;
  if (auto pending = ahead_.find(name); pending != ahead_.end()) {
    // get() blocks until the decoding is done and empties the future, so the entry has to go.
    image = pending->second.get();
    ahead_.erase(pending);
  } else {
    image = load(key);
  }
  // A nullptr is stored too, so a missing picture is not looked for on disk again.
  loaded_.emplace(key, image);
  return image;
}

void BundleImages::prefetch(std::string_view name) {
  if (!isPlainFileName(name) || loaded_.contains(name) || ahead_.contains(name)) return;
  std::string key(name);
  // load() reads only the folder, which never changes, and decodes into a picture of its own.
  ahead_.emplace(key, std::async(std::launch::async, [this, key] { return load(key); }));
}

ImagePtr BundleImages::load(const std::string& name) const {
  std::filesystem::path asGiven(name);
  std::string stem = asGiven.has_extension() ? asGiven.stem().string() : name;
  std::string extension = asGiven.has_extension() ? asGiven.extension().string() : ".png";
  // A name given with its "@2x" is that file at scale 2.
  bool namedDouble = stem.size() > 3 && stem.ends_with("@2x");
  if (namedDouble) stem.resize(stem.size() - 3);
  if (ImagePtr doubled = loadFile(stem + "@2x" + extension, 2)) return doubled;
  if (namedDouble) return nullptr;
  return loadFile(stem + extension, 1);
}

ImagePtr BundleImages::loadFile(const std::string& fileName, double scale) const {
  auto bytes = AtomicFile::read(folder_ / fileName);
  if (!bytes) return nullptr;
  // The picture's bytes are read first because the mapping takes them as well; without a usable
  // pixel file they are decoded.
  if (!pixelFolder_.empty())
    if (ImagePtr mapped = PixelFile::map(pixelFolder_ / PixelFile::nameFor(fileName), bytes.value(), scale))
      return mapped;
  return ImageDecoder::decode(bytes.value(), scale);
}

}  // namespace qzv
