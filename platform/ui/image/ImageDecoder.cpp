#include "platform/ui/image/ImageDecoder.h"

#include <stb_image.h>

#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <string>

namespace qzv {
namespace {

struct StbFree {
  void operator()(stbi_uc* pixels) const { stbi_image_free(pixels); }
};

bool startsWith(std::string_view bytes, std::string_view magic) { return bytes.substr(0, magic.size()) == magic; }

}  // namespace

bool ImageDecoder::isKnownFormat(std::string_view bytes) {
  using namespace std::string_view_literals;
  return startsWith(bytes, "\x89PNG\r\n\x1a\n"sv) || startsWith(bytes, "\xFF\xD8\xFF"sv) ||
         startsWith(bytes, "GIF87a"sv) || startsWith(bytes, "GIF89a"sv);
}

ImagePtr ImageDecoder::decode(std::string_view bytes, double scale) {
  if (!isKnownFormat(bytes) || bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) return nullptr;
  const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
  int length = static_cast<int>(bytes.size());
  int width = 0, height = 0, channels = 0;
  // The header alone first, so an absurd size is refused before any allocation.
  if (!stbi_info_from_memory(data, length, &width, &height, &channels)) return nullptr;
  if (width <= 0 || height <= 0 || width > maxSide || height > maxSide ||
      static_cast<long long>(width) * height > maxPixels)
    return nullptr;
  std::unique_ptr<stbi_uc, StbFree> pixels(stbi_load_from_memory(data, length, &width, &height, &channels, 4));
  if (!pixels) return nullptr;
  return Image::fromRgba(pixels.get(), width, height, scale);
}

ImagePtr ImageDecoder::decodeFile(const std::filesystem::path& file, double scale) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return nullptr;
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return decode(bytes, scale);
}

}  // namespace qzv
