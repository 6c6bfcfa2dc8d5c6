/*
 * Loads the table inside a function-local static, whose initialisation C++ runs once and repeats
 * after a throw.
 */
#include "platform/ui/text/PangoLibrary.h"

namespace qzv {

const PangoLibrary& PangoLibrary::get() {
  static const PangoLibrary loaded;
  return loaded;
}

}  // namespace qzv
