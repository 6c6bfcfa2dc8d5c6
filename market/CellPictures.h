// How the market's rows show a picture given by address: through the image
// caches with the placeholder "defaultImg.png" until it arrives, or the
// placeholder alone when there is no address (no picture, no member photo),
// never the picture of the row a reused cell showed before.
//
// Free function; main-loop thread only.
#pragma once

#include "platform/ui/query/ViewQuery.h"

#include <string>

namespace qzv {

inline constexpr const char* marketPlaceholder = "defaultImg.png";

void showPicture(ViewQuery element, const std::string& address);

}  // namespace qzv
