// Finds the picture an ImageRef names for drawing: bundle pictures from
// BundleImages, files decoded once and kept by path, remote addresses from
// the ImageCache, in-memory pictures as they are. A remote picture the
// caches lack is requested once while it stays on screen; when it arrives,
// `onArrival` runs so that the window draws again. A failed address is
// asked for again only after it has been off screen for a frame.
//
// Owned by the ViewRenderer. Main-loop thread only.
#pragma once

#include "platform/ui/image/Image.h"
#include "platform/ui/view/ImageRef.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace qzv {

class Application;

class ImageResolver {
 public:
  explicit ImageResolver(Application& app);
  ~ImageResolver();
  ImageResolver(const ImageResolver&) = delete;
  ImageResolver& operator=(const ImageResolver&) = delete;

  // Runs when a requested remote picture arrives.
  void setOnArrival(std::function<void()> onArrival) { onArrival_ = std::move(onArrival); }

  // The picture of `ref`, or nullptr when there is none (yet).
  ImagePtr resolve(const ImageRef& ref);
  // Brackets one frame: remote addresses not resolved during a frame are
  // forgotten (and asked for again when they come back).
  void beginFrame();
  void endFrame();
  // Whether a requested remote picture has not arrived yet.
  bool isWaiting() const { return !waiting_.empty(); }

 private:
  ImagePtr remote(const std::string& address);

  Application& app_;
  std::function<void()> onArrival_;
  std::map<std::string, ImagePtr> files_;
  std::map<std::string, std::uint64_t> waiting_;  // address -> load id
  std::set<std::string> failed_;
  std::set<std::string> seen_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace qzv
