// An image view of a remote address. While the image cache gets the picture
// it shows its placeholder, with a turning spinner over it when asked; then
// the picture, placed by the content mode (aspect fit or fill where the
// screen asks). A failed load (no transfer, a status other than 200, bytes
// that are no picture) keeps the placeholder. A picture the caches already
// hold shows at once. A new address drops the load of the old one.
//
// Owned by its superview (View::make<RemoteImageView>(app)). Main-loop thread only.
#pragma once

#include "platform/ui/image/ImageCache.h"
#include "platform/ui/view/ActivitySpinner.h"
#include "platform/ui/view/ImageView.h"

#include <functional>
#include <memory>
#include <string>

namespace qzv {

class Application;

class RemoteImageView : public ImageView {
 public:
  enum class State { empty, loading, loaded, failed };

  explicit RemoteImageView(Application& app);
  ~RemoteImageView() override;

  // Shows the picture of `address` (empty: only the placeholder).
  void setAddress(std::string address);
  const std::string& address() const { return address_; }
  // A remote reference goes through setAddress(); others show as given.
  void setImage(ImageRef image) override;

  // A spinner of `style` turns over the placeholder while loading.
  void setShowsSpinner(bool shows, SpinnerStyle style = SpinnerStyle::gray);
  bool isSpinning() const { return spinner_ && spinner_->isAnimating(); }

  State state() const { return state_; }
  // The picture shown, once loaded; nullptr before and after a failure.
  ImagePtr picture() const { return picture_; }
  // Runs when a load ends, with the picture or nullptr.
  void setOnLoad(std::function<void(ImagePtr)> onLoad) { onLoad_ = std::move(onLoad); }

  void layoutSubviews() override;

 private:
  void finish(ImagePtr image);
  void cancelLoad();
  void updateSpinner();

  Application& app_;
  std::string address_;
  State state_ = State::empty;
  ImagePtr picture_;
  ImageLoadId load_ = 0;
  bool showsSpinner_ = false;
  std::shared_ptr<ActivitySpinner> spinner_;
  std::function<void(ImagePtr)> onLoad_;
};

}  // namespace qzv
