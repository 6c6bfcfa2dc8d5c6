// The one image cache every screen shares: pictures of remote addresses
// through a memory cache of decoded pictures and a disk cache of their bytes
// in the caches folder, fetched through the Application's HttpTransport when
// neither has them. Several loads of one address share one transfer. Only
// http and https addresses are fetched. A failed transfer, a status other
// than 200 or bytes that are no picture give nullptr and leave nothing
// cached, so the view keeps its placeholder and a later view tries again.
//
// One per Application (app.shared<ImageCache>(), or installed with other
// limits). Main-loop thread only; completions run on the main loop.
#pragma once

#include "platform/ui/image/DiskImageCache.h"
#include "platform/ui/image/Image.h"
#include "platform/ui/image/MemoryImageCache.h"
#include "platform/net/HttpTransport.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace qzv {

class Application;

struct ImageCacheLimits {
  std::size_t memoryBytes = 48u << 20;     // decoded pixels
  std::uintmax_t diskBytes = 100u << 20;   // encoded files
};

using ImageLoadId = std::uint64_t;

class ImageCache {
 public:
  // nullptr when the picture could not be had.
  using Completion = std::function<void(ImagePtr)>;
  static constexpr std::string_view folderName = "images";

  explicit ImageCache(Application& app);
  ImageCache(Application& app, ImageCacheLimits limits);
  // Cancels the transfers in flight; no completion runs afterwards.
  ~ImageCache();
  ImageCache(const ImageCache&) = delete;
  ImageCache& operator=(const ImageCache&) = delete;

  // The picture of `address` if the memory or the disk cache has it, at once
  // (a disk hit is decoded and kept in memory); nullptr otherwise.
  ImagePtr cachedImage(std::string_view address);

  // Gets the picture of `address` and hands it to `completion` later on the
  // main loop, never inside load(). Returns an id for cancel().
  ImageLoadId load(std::string address, Completion completion);
  // The encoded bytes of the picture of `address` (to share or save it),
  // from the disk cache or the same transfer as load(); nullopt when they
  // could not be had or are no picture. Answered later, like load().
  using BytesCompletion = std::function<void(std::optional<std::string>)>;
  ImageLoadId loadBytes(std::string address, BytesCompletion completion);
  // Drops one load: its completion never runs. The transfer stops when no
  // other load waits for it.
  void cancel(ImageLoadId id);

  // Empties both caches. Returns true when the disk cache is really empty.
  bool clear();
  std::uintmax_t diskBytes() const { return disk_.byteSize(); }
  std::size_t memoryBytes() const { return memory_.byteSize(); }
  // Whether a transfer for `address` is in flight.
  bool isFetching(std::string_view address) const { return fetches_.count(std::string(address)) > 0; }

  // Whether `address` is one the cache fetches: http or https.
  static bool isFetchable(std::string_view address);

 private:
  // One waiting load: it wants the picture or its bytes.
  struct Waiter {
    Completion image;
    BytesCompletion bytes;
  };
  struct Fetch {
    TransferId transfer = 0;
    std::map<ImageLoadId, Waiter> waiters;
  };
  ImageLoadId wait(std::string address, Waiter waiter);
  void startFetch(const std::string& address);
  void finishFetch(const std::string& address, HttpResponse response);
  void answerLater(ImageLoadId id, std::function<void()> answer);

  Application& app_;
  MemoryImageCache memory_;
  DiskImageCache disk_;
  std::map<std::string, Fetch> fetches_;
  std::map<ImageLoadId, std::string> loadAddresses_;
  ImageLoadId nextLoad_ = 1;
  // Guards the completions posted to the loop against a cache that is gone.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace qzv
