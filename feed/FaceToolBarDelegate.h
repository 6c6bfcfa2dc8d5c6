// What the comment bar hands to its owner: the text, possibly empty, when
// the member sends it ("评论" or the return key).
#pragma once

#include <string>

namespace qzv {

class FaceToolBarDelegate {
 public:
  virtual ~FaceToolBarDelegate() = default;
  virtual void sendTextAction(const std::string& text) = 0;
};

}  // namespace qzv
