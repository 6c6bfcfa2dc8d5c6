/*
 * Turns image references into pictures while a frame is drawn, answering at once with what is at
 * hand and null otherwise. Remote addresses move between a waiting map and a failed set, and the
 * addresses seen between beginFrame and endFrame decide which failures are forgotten.
 */
#include "platform/render/ImageResolver.h"

#include "platform/core/Application.h"
#include "platform/ui/image/BundleImages.h"
#include "platform/ui/image/ImageCache.h"
#include "platform/ui/image/ImageDecoder.h"

namespace qzv {

ImageResolver::ImageResolver(Application& app) : app_(app) {}

// Load callbacks share the flag, so one that runs after destruction sees false and returns before
// touching any member.
ImageResolver::~ImageResolver() {
  *alive_ = false;
  if (ImageCache* cache = app_.find<ImageCache>())
    for (const auto& [address, id] : waiting_) cache->cancel(id);
}

ImagePtr ImageResolver::resolve(const ImageRef& ref) {
  switch (ref.source) {
    case ImageRef::Source::none:
      return nullptr;
    case ImageRef::Source::bundle:
      return app_.shared<BundleImages>().image(ref.value);
    case ImageRef::Source::file: {
      auto found = files_.find(ref.value);
      // The decoder's result is kept even when it is null, so a path is not decoded again.
      if (found == files_.end()) found = files_.emplace(ref.value, ImageDecoder::decodeFile(ref.value)).first;
      return found->second;
    }
    case ImageRef::Source::remote:
      return remote(ref.value);
    case ImageRef::Source::memory:
      return ref.picture;
  }
  return nullptr;
}

ImagePtr ImageResolver::remote(const std::string& address) {
  // Marked before any return, so a failed address still on screen stays in the failed set.
  seen_.insert(address);
  ImageCache& cache = app_.shared<ImageCache>();
  if (ImagePtr image = cache.cachedImage(address)) return image;
  if (waiting_.count(address) || failed_.count(address) || !ImageCache::isFetchable(address)) return nullptr;
  waiting_[address] = cache.load(address, [this, alive = alive_, address](ImagePtr image) {
    if (!*alive) return;
    waiting_.erase(address);
    if (!image) failed_.insert(address);
    if (image && onArrival_) onArrival_();
  });
  return nullptr;
}

void ImageResolver::beginFrame() { seen_.clear(); }

void ImageResolver::endFrame() {
  // Dropping a failure lets the next resolve load the address again. Pending loads are left alone.
  std::erase_if(failed_, [this](const std::string& address) { return !seen_.count(address); });
}

}  // namespace qzv
