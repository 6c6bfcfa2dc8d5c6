/*
 * Lays out and maps files made of a 64-byte header followed by the rows of a cairo ARGB32 surface.
 * bytesOf() builds such a file from an image and the bytes of its picture file. map() reads the
 * header, has isSound() compare it with the file's size and the source, and only then lets
 * pictureOver() map the pages. The surface then owns the mapping and unmaps it when it is
 * destroyed.
 */
#include "platform/ui/image/PixelFile.h"

#include "platform/device/ImageFile.h"

#include <cairo.h>
#include <fcntl.h>
#include <libdeflate.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <bit>
#include <cstdint>

namespace qzv {
namespace {

// The header, little-endian like the pixels; the rows start right after it,
// 64 bytes into the file.
struct Header {
  std::array<char, 8> magic;
  std::uint32_t width;
  std::uint32_t height;
  std::uint32_t stride;
  std::uint32_t sourceCrc;
  std::uint64_t sourceSize;
  std::array<std::uint8_t, 32> unused;
};
// 8 + 4 × 4 + 8 + 32 = 64 bytes. sourceSize falls on offset 24, a multiple of 8, so no padding
// comes between the fields.
static_assert(sizeof(Header) == 64);
// The header is copied to and from the file as raw memory, so another byte order would misread its
// numbers.
static_assert(std::endian::native == std::endian::little);

constexpr std::array<char, 8> magic{'Q', 'Z', 'V', 'P', 'I', 'X', '1', '\n'};

std::uint32_t crcOf(std::string_view bytes) {
  return libdeflate_crc32(0, bytes.data(), bytes.size());
}

bool isSound(const Header& header, std::uint64_t fileSize, std::string_view source) {
  // Zero and oversized sides are turned away first, which keeps the casts to int and the size
  // arithmetic below in range.
  if (header.magic != magic || header.width == 0 || header.height == 0 ||
      header.width > static_cast<std::uint32_t>(ImageFile::maxSide) ||
      header.height > static_cast<std::uint32_t>(ImageFile::maxSide) ||
      static_cast<long long>(header.width) * header.height > ImageFile::maxPixels)
    return false;
  // A width of 100 gives a stride of 400 bytes; with a height of 50 the file must then be exactly
  // 64 + 400 × 50 = 20064 bytes.
  const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, static_cast<int>(header.width));
  // The CRC stands last because it reads the whole source; the cheaper comparisons reject most
  // mismatches before it.
  return stride > 0 && header.stride == static_cast<std::uint32_t>(stride) &&
         fileSize == sizeof(Header) + std::uint64_t{header.stride} * header.height &&
         header.sourceSize == source.size() && header.sourceCrc == crcOf(source);
}

// What the picture's surface holds to unmap its file's pages when it goes.
struct Mapping {
  // The start of the mapping, header included, as munmap() needs it; the surface's pixels begin 64
  // bytes later.
  void* address;
  std::size_t size;
};

void unmap(void* data) {
  auto* mapping = static_cast<Mapping*>(data);
  munmap(mapping->address, mapping->size);
  delete mapping;
}

// The whole file mapped privately: a write to the pages would copy them,
// never reach the file.
ImagePtr pictureOver(int descriptor, const Header& header, std::size_t fileSize, double scale) {
  void* address = mmap(nullptr, fileSize, PROT_READ | PROT_WRITE, MAP_PRIVATE, descriptor, 0);
  if (address == MAP_FAILED) return nullptr;
  auto* mapping = new Mapping{address, fileSize};
  // Cairo tells user data apart by the key's address, so one static key serves every surface.
  static cairo_user_data_key_t mappingKey;
  cairo_surface_t* surface = cairo_image_surface_create_for_data(
      static_cast<unsigned char*>(address) + sizeof(Header), CAIRO_FORMAT_ARGB32, static_cast<int>(header.width),
      static_cast<int>(header.height), static_cast<int>(header.stride));
  // The surface owns the mapping only once the user data is set. Until then a failure must unmap
  // here, after the surface that points into the pages is destroyed.
  if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS ||
      cairo_surface_set_user_data(surface, &mappingKey, mapping, &unmap) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    unmap(mapping);
    return nullptr;
  }
  return std::make_shared<const Image>(surface, scale);
}

}  // namespace

std::string PixelFile::nameFor(std::string_view pictureFile) { return std::string(pictureFile) + ".pixels"; }

std::string PixelFile::bytesOf(const Image& image, std::string_view source) {
  cairo_surface_t* surface = image.surface();
  // Cairo may hold back drawing, so it must be flushed before the pixels are read directly.
  cairo_surface_flush(surface);
  Header header{};
  header.magic = magic;
  header.width = static_cast<std::uint32_t>(image.pixelWidth());
  header.height = static_cast<std::uint32_t>(image.pixelHeight());
  header.stride = static_cast<std::uint32_t>(cairo_image_surface_get_stride(surface));
  header.sourceCrc = crcOf(source);
  header.sourceSize = source.size();
  std::string bytes(reinterpret_cast<const char*>(&header), sizeof header);
  // isSound() accepts only stride × height bytes after the header, so the image's byte size must
  // equal that product.
  bytes.append(reinterpret_cast<const char*>(cairo_image_surface_get_data(surface)), image.byteSize());
  return bytes;
}

ImagePtr PixelFile::map(const std::filesystem::path& file, std::string_view source, double scale) {
  const int descriptor = open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return nullptr;
  ImagePtr image;
  struct stat status {};
  Header header{};
  // The order matters: the mode needs a successful fstat(), and isSound() a complete header. A
  // file shorter than 64 bytes gives a short read and is refused.
  if (fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode) &&
      pread(descriptor, &header, sizeof header, 0) == static_cast<ssize_t>(sizeof header) &&
      isSound(header, static_cast<std::uint64_t>(status.st_size), source))
    image = pictureOver(descriptor, header, static_cast<std::size_t>(status.st_size), scale);
  // A mapping stays valid after its descriptor is closed.
  close(descriptor);
  return image;
}

}  // namespace qzv
