// qzv-bundle-pixels PICTURES OUT: writes the pixel files of the large
// pictures of the folder PICTURES into OUT (see BundlePixels.h); run by the
// build. Exits 1 when a file cannot be read or written, 2 on a bad command line.
#include "tools/bundle-pixels/BundlePixels.h"

#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: qzv-bundle-pixels PICTURES OUT\n");
    return 2;
  }
  const qzv::BundlePixelsResult result = qzv::writeBundlePixels(argv[1], argv[2]);
  if (!result.error.empty()) {
    std::fprintf(stderr, "qzv-bundle-pixels: %s\n", result.error.c_str());
    return 1;
  }
  return 0;
}
