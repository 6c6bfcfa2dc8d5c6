/*
 * Works through the sorted PNGs, decodes them one by one and writes a pixel file for the large
 * ones, while a set collects the names written. That set then decides which pixel files in the
 * output folder may stay. The clean-up comes last and an error returns before it, so a failed run
 * deletes nothing; the files it had already written stay and are still listed in the result.
 */
#include "tools/bundle-pixels/BundlePixels.h"

#include "platform/device/AtomicFile.h"
#include "platform/ui/image/ImageDecoder.h"
#include "platform/ui/image/PixelFile.h"

#include <algorithm>
#include <set>
#include <system_error>

namespace qzv {
namespace {

std::vector<std::filesystem::path> pngsIn(const std::filesystem::path& folder, std::error_code& failure) {
  std::vector<std::filesystem::path> pngs;
  for (const auto& entry : std::filesystem::directory_iterator(folder, failure))
    if (entry.is_regular_file() && entry.path().extension() == ".png") pngs.push_back(entry.path());
  // Directory iteration has no fixed order; sorting keeps the order of the work and of the
  // returned names the same from run to run.
  std::sort(pngs.begin(), pngs.end());
  return pngs;
}

void removeOthers(const std::filesystem::path& out, const std::set<std::string>& kept) {
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(out, ignored)) {
    const std::string name = entry.path().filename().string();
    if (entry.path().extension() == ".pixels" && !kept.contains(name)) std::filesystem::remove(entry.path(), ignored);
  }
}

}  // namespace

BundlePixelsResult writeBundlePixels(const std::filesystem::path& pictures, const std::filesystem::path& out) {
  BundlePixelsResult result;
  std::error_code failure;
  const std::vector<std::filesystem::path> pngs = pngsIn(pictures, failure);
  if (failure) {
    result.error = pictures.string() + ": " + failure.message();
    return result;
  }
  std::set<std::string> kept;
  for (const auto& png : pngs) {
    auto bytes = AtomicFile::read(png);
    if (!bytes) {
      result.error = png.string() + ": " + bytes.error();
      return result;
    }
    ImagePtr image = ImageDecoder::decode(bytes.value());
    // A picture skipped here is not added to kept, so a pixel file it had from an earlier run goes
    // in removeOthers.
    if (!image || image->byteSize() < PixelFile::smallestPicture) continue;
    const std::string name = PixelFile::nameFor(png.filename().string());
    if (auto written = AtomicFile::write(out / name, PixelFile::bytesOf(*image, bytes.value())); !written) {
      result.error = (out / name).string() + ": " + written.error();
      return result;
    }
    kept.insert(name);
    result.written.push_back(name);
  }
  removeOthers(out, kept);
  return result;
}

}  // namespace qzv
