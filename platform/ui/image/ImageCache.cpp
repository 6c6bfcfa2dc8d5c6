/*
 * Answers requests for pictures from memory, then disk, then one transfer per address, and hands
 * results back through the main loop. load() and loadBytes() post an answer for a cache hit and
 * otherwise go to wait(), which files a waiter under the address. startFetch() begins the
 * transfer; finishFetch() stores what arrived and answers the waiters. An id stays in
 * loadAddresses_ until its answer runs or cancel() takes it out, so erasing the id decides whether
 * a completion may run.
 */
#include "platform/ui/image/ImageCache.h"

#include "platform/core/Application.h"
#include "platform/core/Utf16.h"
#include "platform/ui/image/ImageDecoder.h"

namespace qzv {

ImageCache::ImageCache(Application& app) : ImageCache(app, ImageCacheLimits{}) {}

ImageCache::ImageCache(Application& app, ImageCacheLimits limits)
    : app_(app), memory_(limits.memoryBytes), disk_(app.cachesDir() / folderName, limits.diskBytes) {}

// Posted answers and transfer callbacks hold their own reference to the flag, so clearing it makes
// them return before they touch a destroyed cache.
ImageCache::~ImageCache() {
  *alive_ = false;
  if (HttpTransport* transport = app_.find<HttpTransport>())
    for (auto& [address, fetch] : fetches_) transport->cancel(fetch.transfer);
}

bool ImageCache::isFetchable(std::string_view address) {
  std::string lower = asciiLower(address.substr(0, 8));
  return (lower.starts_with("http://") && address.size() > 7) || (lower.starts_with("https://") && address.size() > 8);
}

ImagePtr ImageCache::cachedImage(std::string_view address) {
  if (ImagePtr image = memory_.find(address)) return image;
  std::optional<std::string> bytes = disk_.read(address);
  if (!bytes) return nullptr;
  ImagePtr image = ImageDecoder::decode(*bytes);
  if (!image) {
    // Bytes that no longer decode are dropped, so the next load fetches the picture again instead
    // of failing on the same entry.
    disk_.remove(address);
    return nullptr;
  }
  memory_.put(std::string(address), image);
  return image;
}

ImageLoadId ImageCache::load(std::string address, Completion completion) {
  if (ImagePtr image = cachedImage(address)) {
    ImageLoadId id = nextLoad_++;
    answerLater(id, [completion = std::move(completion), image = std::move(image)] { completion(image); });
    return id;
  }
  return wait(std::move(address), Waiter{std::move(completion), {}});
}

ImageLoadId ImageCache::loadBytes(std::string address, BytesCompletion completion) {
  // Only the format is checked here, without a full decode; finishFetch() writes to disk only
  // bytes that decoded.
  if (std::optional<std::string> bytes = disk_.read(address); bytes && ImageDecoder::isKnownFormat(*bytes)) {
    ImageLoadId id = nextLoad_++;
    answerLater(id, [completion = std::move(completion), bytes = std::move(*bytes)] { completion(bytes); });
    return id;
  }
  return wait(std::move(address), Waiter{{}, std::move(completion)});
}

ImageLoadId ImageCache::wait(std::string address, Waiter waiter) {
  ImageLoadId id = nextLoad_++;
  // Failure takes the same posted route as a hit, so the caller has its id before the completion
  // runs.
  if (!isFetchable(address) || !app_.find<HttpTransport>()) {
    answerLater(id, [waiter = std::move(waiter)] {
      if (waiter.image) waiter.image(nullptr);
      if (waiter.bytes) waiter.bytes(std::nullopt);
    });
    return id;
  }
  loadAddresses_[id] = address;
  // Asked before operator[] creates the entry. The waiter goes in before startFetch(), so a
  // transfer that ended at once would still find it.
  bool started = fetches_.count(address) > 0;
  fetches_[address].waiters.emplace(id, std::move(waiter));
  if (!started) startFetch(address);
  return id;
}

void ImageCache::answerLater(ImageLoadId id, std::function<void()> answer) {
  // Kept as a load until it runs, so that cancel() still stops it.
  loadAddresses_[id] = {};
  app_.loop().post([this, alive = alive_, id, answer = std::move(answer)] {
    if (!*alive || !loadAddresses_.erase(id)) return;
    answer();
  });
}

void ImageCache::startFetch(const std::string& address) {
  HttpRequest request;
  request.url = address;
  TransferId transfer = app_.find<HttpTransport>()->start(
      std::move(request), [this, alive = alive_, address](HttpResponse response) {
        if (*alive) finishFetch(address, std::move(response));
      });
  // Looked up again because finishFetch() erases the entry, should the transfer end inside
  // start().
  auto fetch = fetches_.find(address);
  if (fetch != fetches_.end()) fetch->second.transfer = transfer;
}

void ImageCache::finishFetch(const std::string& address, HttpResponse response) {
  auto fetch = fetches_.find(address);
  if (fetch == fetches_.end()) return;
  // Waiters are moved out and the fetch erased before completions run, so one that loads the same
  // address again starts a new fetch and leaves this map alone.
  std::map<ImageLoadId, Waiter> waiters = std::move(fetch->second.waiters);
  fetches_.erase(fetch);
  ImagePtr image = response.isOk() ? ImageDecoder::decode(response.body) : nullptr;
  if (image) {
    memory_.put(address, image);
    disk_.write(address, response.body);
  }
  // A completion may cancel a later one of the same batch.
  for (auto& [id, waiter] : waiters) {
    if (!loadAddresses_.erase(id)) continue;
    if (waiter.image) waiter.image(image);
    if (waiter.bytes) waiter.bytes(image ? std::optional<std::string>(response.body) : std::nullopt);
  }
}

void ImageCache::cancel(ImageLoadId id) {
  auto load = loadAddresses_.find(id);
  if (load == loadAddresses_.end()) return;
  // Copied, since the next line destroys the string's owner.
  std::string address = load->second;
  loadAddresses_.erase(load);
  auto fetch = fetches_.find(address);
  if (fetch == fetches_.end()) return;
  fetch->second.waiters.erase(id);
  // With loads 4 and 5 on one address, cancel(4) leaves the transfer running for 5, and cancel(5)
  // then stops it.
  if (!fetch->second.waiters.empty()) return;
  if (HttpTransport* transport = app_.find<HttpTransport>()) transport->cancel(fetch->second.transfer);
  fetches_.erase(fetch);
}

// Transfers in flight go on and store their pictures when they finish.
bool ImageCache::clear() {
  memory_.clear();
  return disk_.clear();
}

}  // namespace qzv
