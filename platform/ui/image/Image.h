// A decoded picture, ready to draw: premultiplied 32-bit pixels in a Cairo
// image surface, with the scale it was made for (2 for an "@2x" file, so a
// 100-pixel-wide "@2x" picture is 50 points wide). Immutable once made and
// shared by every view that shows it (std::shared_ptr<const Image>). Each
// picture has an id of its own, never given to another in the process, so
// a scene that shows it can tell it from a later picture at its address.
//
// Made on any thread; drawn on the main loop.
#pragma once

#include "platform/ui/view/Geometry.h"

#include <cstddef>
#include <cstdint>
#include <memory>

typedef struct _cairo_surface cairo_surface_t;

namespace qzv {

class Bitmap;

class Image {
 public:
  // Takes over `surface` (an ARGB32 image surface holding one reference).
  Image(cairo_surface_t* surface, double scale);
  ~Image();
  Image(const Image&) = delete;
  Image& operator=(const Image&) = delete;

  // A picture of `width` x `height` pixels from straight-alpha RGBA bytes
  // (4 a pixel, rows top to bottom); nullptr when the size is not drawable.
  static std::shared_ptr<const Image> fromRgba(const std::uint8_t* rgba, int width, int height, double scale);
  // The same made in place: the picture takes over `rgba` (malloc'ed or of a
  // codec, given back with `release`) and converts it into its own pixels.
  static std::shared_ptr<const Image> adoptRgba(std::uint8_t* rgba, int width, int height, double scale,
                                                void (*release)(void*));
  // The pixels of `bitmap` (grey, RGB or straight-alpha RGBA) at `scale`;
  // nullptr for an empty bitmap.
  static std::shared_ptr<const Image> fromBitmap(const Bitmap& bitmap, double scale = 1);

  int pixelWidth() const;
  int pixelHeight() const;
  double scale() const { return scale_; }
  // This picture's id: unique among the pictures made in this process.
  std::uint64_t id() const { return id_; }
  // The size in points: pixels divided by the scale.
  Size size() const;
  // Bytes the pixels take in memory.
  std::size_t byteSize() const;

  // The pixel at (x, y) as 0xAARRGGBB, premultiplied; requires a point inside.
  std::uint32_t pixel(int x, int y) const;

  // The surface to draw from; the Image keeps its reference.
  cairo_surface_t* surface() const { return surface_; }

 private:
  cairo_surface_t* surface_;
  double scale_;
  std::uint64_t id_;
};

using ImagePtr = std::shared_ptr<const Image>;

}  // namespace qzv
