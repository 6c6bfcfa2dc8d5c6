// A hash of everything the renderer reads from a view tree (frames, styles,
// texts, pictures, control states, scroll offsets, first responder, the
// content versions of self-drawing views). Two equal fingerprints draw the
// same picture, so the window draws a frame only when the fingerprint
// changed. Stateless; main-loop thread only.
#pragma once

#include <cstdint>

namespace qzv {

class View;

class SceneFingerprint {
 public:
  static std::uint64_t of(const View& root);
};

}  // namespace qzv
