// Where a view's picture comes from: an image of the application's
// resources by name ("backleft2.png"), a remote address loaded through the
// image caches, a file on disk (photos the client wrote to its caches
// folder), or a picture held in memory (a photo just picked, a thumbnail
// made on the spot). An empty reference draws nothing. Two references are
// equal when they name the same thing; in-memory ones when they hold the
// very same picture, so a new picture counts as a change even with equal
// pixels. A cheap value (a memory reference shares its picture); any thread.
#pragma once

#include <memory>
#include <string>

namespace qzv {

class Image;

struct ImageRef {
  enum class Source { none, bundle, remote, file, memory };

  Source source = Source::none;
  std::string value;                      // the name, the address or the path
  std::shared_ptr<const Image> picture;   // the picture of a memory reference

  static ImageRef bundle(std::string name) { return make(Source::bundle, std::move(name)); }
  static ImageRef remote(std::string address) { return make(Source::remote, std::move(address)); }
  static ImageRef file(std::string path) { return make(Source::file, std::move(path)); }
  // Shows `picture` as it is, without any file or cache; nullptr gives an empty reference.
  static ImageRef memory(std::shared_ptr<const Image> picture) {
    if (!picture) return {};
    return {Source::memory, {}, std::move(picture)};
  }

  bool empty() const { return source == Source::none; }
  bool operator==(const ImageRef&) const = default;

 private:
  static ImageRef make(Source source, std::string value) {
    if (value.empty()) return {};
    return {source, std::move(value), nullptr};
  }
};

}  // namespace qzv
