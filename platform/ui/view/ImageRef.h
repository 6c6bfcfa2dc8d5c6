// Where a view's picture comes from: an image of the application's
// resources by name ("backleft2.png"), a remote address loaded through the
// image caches, or a file on disk (photos the client wrote to its caches
// folder). An empty reference draws nothing. Plain value; any thread.
#pragma once

#include <string>

namespace qzv {

struct ImageRef {
  enum class Source { none, bundle, remote, file };

  Source source = Source::none;
  std::string value;  // the name, the address or the path

  static ImageRef bundle(std::string name) { return make(Source::bundle, std::move(name)); }
  static ImageRef remote(std::string address) { return make(Source::remote, std::move(address)); }
  static ImageRef file(std::string path) { return make(Source::file, std::move(path)); }

  bool empty() const { return source == Source::none; }
  bool operator==(const ImageRef&) const = default;

 private:
  static ImageRef make(Source source, std::string value) {
    if (value.empty()) return {};
    return {source, std::move(value)};
  }
};

}  // namespace qzv
