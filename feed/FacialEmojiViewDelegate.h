// What a FacialEmojiView tells its delegate: a face tapped (its text) and
// the delete button. Both do nothing unless overridden.
#pragma once

#include <string>

namespace qzv {

class FacialEmojiViewDelegate {
 public:
  virtual ~FacialEmojiViewDelegate() = default;
  virtual void selectedFacialView(const std::string&) {}
  virtual void deleteSelected() {}
};

}  // namespace qzv
