// The face grid of the chat face panel (FaceGrid): the 35 faces, the
// delete button and the send button "发送" left of it. Taps are reported
// to the delegate, which the grid holds without owning it (a delegate that
// is gone hears nothing).
//
// Owned by the face panel. Main-loop thread only.
#pragma once

#include "chat/FacialViewDelegate.h"
#include "common/FaceGrid.h"

#include <memory>
#include <string>

namespace qzv {

class Application;

class FacialView : public FaceGrid {
 public:
  FacialView(Application& app, Rect frame);

  void setDelegate(std::weak_ptr<FacialViewDelegate> delegate) { delegate_ = std::move(delegate); }
  std::shared_ptr<FacialViewDelegate> delegate() const { return delegate_.lock(); }

  // Lays the buttons out in the grid's current frame; the arguments play no part.
  void loadFacialView(int page, Size size);

 protected:
  void faceTapped(const std::string& face) override;
  void deleteTapped() override;
  void sendTapped() override;

 private:
  std::weak_ptr<FacialViewDelegate> delegate_;
};

}  // namespace qzv
