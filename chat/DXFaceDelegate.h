// What the face panel tells its delegate (the input bar): a face to insert
// or a delete (no face, `isDelete` set), and the panel's send button.
// Main-loop thread only.
#pragma once

#include <string>

namespace qzv {

class DXFaceDelegate {
 public:
  virtual ~DXFaceDelegate() = default;
  virtual void selectedFacialView(const std::string& face, bool isDelete) = 0;
  virtual void sendFace() = 0;
};

}  // namespace qzv
