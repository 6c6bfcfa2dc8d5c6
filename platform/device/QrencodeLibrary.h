// The libqrencode functions QrCode calls, loaded at the first code made
// (loadedLibrary<QrencodeLibrary>()): a run that shows no QR code never
// loads libqrencode.
#pragma once

#include "platform/core/SharedLibrary.h"

#include <qrencode.h>

namespace qzv {

struct QrencodeLibrary {
  SharedLibrary library{"libqrencode.so.4"};
  QZV_LIBRARY_FUNCTION(library, QRcode_encodeData);
  QZV_LIBRARY_FUNCTION(library, QRcode_free);
};

}  // namespace qzv
