// What the photo picker page shows and how the person's choice comes back:
// the picker screen of the UI implements it; tests script it. Installed as an
// Application service (app.install<PhotoPickerPresenter>()); main-loop thread.
#pragma once

#include "platform/device/PhotoLibrary.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

namespace qzv {

struct PickerCandidate {
  std::filesystem::path file;
  MediaKind kind = MediaKind::image;
};

struct PickerPage {
  MediaSource source = MediaSource::photoLibrary;
  std::vector<PickerCandidate> candidates;  // in name order
  int maxCount = 1;
};

// The chosen candidates' indexes, or nullopt when the person cancelled.
using PickerDecision = std::function<void(std::optional<std::vector<std::size_t>>)>;

class PhotoPickerPresenter {
 public:
  virtual ~PhotoPickerPresenter() = default;
  // Shows `page`; calls `decide` once when the person chose or cancelled.
  virtual void present(const PickerPage& page, PickerDecision decide) = 0;
};

}  // namespace qzv
