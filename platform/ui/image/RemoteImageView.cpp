/*
 * Takes an address through the states empty, loading, loaded and failed, showing what the shared
 * ImageCache gives. setAddress() goes straight to finish() for a cached picture; otherwise load_
 * keeps the load's id until the completion calls finish(). The spinner is brought into line after
 * each change of state.
 */
#include "platform/ui/image/RemoteImageView.h"

#include "platform/core/Application.h"

namespace qzv {

RemoteImageView::RemoteImageView(Application& app) : app_(app) { declareClass("RemoteImageView"); }

RemoteImageView::~RemoteImageView() { cancelLoad(); }

void RemoteImageView::cancelLoad() {
  // The cache's ids start at 1, so 0 stands for no load under way.
  if (load_ == 0) return;
  if (ImageCache* cache = app_.find<ImageCache>()) cache->cancel(load_);
  load_ = 0;
}

void RemoteImageView::setImage(ImageRef image) {
  if (image.source == ImageRef::Source::remote) {
    setAddress(image.value);
    return;
  }
  cancelLoad();
  address_.clear();
  picture_ = nullptr;
  state_ = State::empty;
  ImageView::setImage(std::move(image));
  updateSpinner();
}

void RemoteImageView::setAddress(std::string address) {
  // Repeating an address does nothing while it loads or is shown, but tries again after a failure.
  // The empty state passes too, so an empty address can clear a local picture set through
  // setImage().
  if (address == address_ && state_ != State::failed && state_ != State::empty) return;
  cancelLoad();
  address_ = std::move(address);
  picture_ = nullptr;
  ImageView::setImage(ImageRef{});
  if (address_.empty()) {
    state_ = State::empty;
    updateSpinner();
    return;
  }
  ImageCache& cache = app_.shared<ImageCache>();
  if (ImagePtr cached = cache.cachedImage(address_)) {
    finish(std::move(cached));
    return;
  }
  state_ = State::loading;
  updateSpinner();
  // The cache never answers after cancel(), which the destructor calls.
  load_ = cache.load(address_, [this](ImagePtr image) {
    // Cleared before finish(), whose onLoad_ may set another address and store a new id here.
    load_ = 0;
    finish(std::move(image));
  });
}

void RemoteImageView::finish(ImagePtr image) {
  picture_ = image;
  state_ = image ? State::loaded : State::failed;
  // The base class is called directly: this class's setImage() would go to setAddress(), which
  // returns early for a loaded address.
  if (image) ImageView::setImage(ImageRef::remote(address_));
  updateSpinner();
  // Runs last, so the handler sees the final state and may set a new address.
  if (onLoad_) onLoad_(std::move(image));
}

void RemoteImageView::setShowsSpinner(bool shows, SpinnerStyle style) {
  showsSpinner_ = shows;
  // Made once and kept; turning it off later only stops it.
  if (shows && !spinner_) {
    spinner_ = View::make<ActivitySpinner>();
    addSubview(spinner_);
  }
  if (spinner_) spinner_->setSpinnerStyle(style);
  updateSpinner();
  setNeedsLayout();
}

void RemoteImageView::updateSpinner() {
  if (!spinner_) return;
  if (showsSpinner_ && state_ == State::loading)
    spinner_->startAnimating();
  else
    spinner_->stopAnimating();
}

void RemoteImageView::layoutSubviews() {
  ImageView::layoutSubviews();
  if (!spinner_) return;
  Points side = spinner_->spinnerStyle() == SpinnerStyle::whiteLarge ? 37 : 20;
  // Centred: in a view 100 points wide, a spinner of 20 starts at (100 - 20) / 2 = 40.
  spinner_->setFrame(Rect{(frame().width - side) / 2, (frame().height - side) / 2, side, side});
}

}  // namespace qzv
