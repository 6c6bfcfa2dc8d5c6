// The pixels of a remote picture for the screens that hand a picture on
// (sharing, saving to the album): its bytes from the image caches or one
// fresh transfer, decoded off the screen's way. `done` runs later on the main
// loop, never inside the call, with nullopt when the picture could not be had
// or decoded (or the address is empty); the caller guards its own lifetime.
//
// Free function; main-loop thread only.
#pragma once

#include "platform/device/Bitmap.h"

#include <functional>
#include <optional>
#include <string>

namespace qzv {

class Application;

void fetchBitmap(Application& app, std::string address, std::function<void(std::optional<Bitmap>)> done);

}  // namespace qzv
