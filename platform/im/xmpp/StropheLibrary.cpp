#include "platform/im/xmpp/StropheLibrary.h"

namespace qzv {

StropheLibrary::StropheLibrary() { xmpp_initialize(); }

const StropheLibrary& StropheLibrary::get() {
  static const StropheLibrary loaded;
  return loaded;
}

}  // namespace qzv
