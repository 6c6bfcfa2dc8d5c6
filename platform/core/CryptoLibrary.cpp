/*
 * Builds the table once; C++ makes concurrent first callers wait.
 */
#include "platform/core/CryptoLibrary.h"

namespace qzv {

const CryptoLibrary& CryptoLibrary::get() {
  static const CryptoLibrary loaded;
  return loaded;
}

}  // namespace qzv
