/*
 * Chains the shared image cache's byte loader to the decoder and folds both failures, no bytes and
 * bytes that do not decode, into the same nullopt, so a caller has one case to handle.
 */
#include "market/RemoteBitmap.h"

#include "platform/core/Application.h"
#include "platform/core/MainLoop.h"
#include "platform/device/ImageFile.h"
#include "platform/ui/image/ImageCache.h"

namespace qzv {

void fetchBitmap(Application& app, std::string address, std::function<void(std::optional<Bitmap>)> done) {
  if (address.empty()) {
    app.loop().post([done = std::move(done)] { done(std::nullopt); });
    return;
  }
  app.shared<ImageCache>().loadBytes(std::move(address), [done = std::move(done)](std::optional<std::string> bytes) {
    if (!bytes) return done(std::nullopt);
    auto decoded = ImageFile::decode(*bytes);
    if (!decoded.ok()) return done(std::nullopt);
    done(std::move(decoded).value());
  });
}

}  // namespace qzv
