/*
 * Builds the table inside the first call, not at program start.
 */
#include "platform/render/SdlLibrary.h"

namespace qzv {

const SdlLibrary& SdlLibrary::get() {
  static const SdlLibrary library;
  return library;
}

}  // namespace qzv
