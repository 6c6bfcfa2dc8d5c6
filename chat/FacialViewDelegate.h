// What the face grid tells the face panel that holds it. Every operation is
// optional (does nothing unless overridden). Main-loop thread only.
#pragma once

#include <string>

namespace qzv {

class FacialViewDelegate {
 public:
  virtual ~FacialViewDelegate() = default;
  // A face was tapped.
  virtual void selectedFacialView(const std::string& /*face*/) {}
  // The delete button was tapped.
  virtual void deleteSelected() {}
  // The send button was tapped.
  virtual void sendFace() {}
};

}  // namespace qzv
