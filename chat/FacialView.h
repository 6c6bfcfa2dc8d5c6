// One page of the face grid: the 35 faces in 8 columns and 5 rows in
// reading order, the delete button (tag 10000) in the last cell and the
// send button "发送" left of it (ids "face0".."face34", "faceDelete",
// "faceSend"). Taps are reported to the delegate, which
// the grid holds without owning it (a delegate that is gone hears nothing).
//
// Owned by the face panel. Main-loop thread only.
#pragma once

#include "chat/FacialViewDelegate.h"
#include "platform/ui/view/View.h"

#include <memory>
#include <string>
#include <vector>

namespace qzv {

class Application;
class Button;

class FacialView : public View {
 public:
  static constexpr int deleteTag = 10000;
  static constexpr int columns = 8;
  static constexpr int rows = 5;

  FacialView(Application& app, Rect frame);

  const std::vector<std::string>& faces() const { return faces_; }
  void setDelegate(std::weak_ptr<FacialViewDelegate> delegate) { delegate_ = std::move(delegate); }
  std::shared_ptr<FacialViewDelegate> delegate() const { return delegate_.lock(); }

  // Lays the buttons out in the grid's current frame; the arguments play no part.
  void loadFacialView(int page, Size size);

 private:
  void selected(const Button& button);
  void sendAction();

  Application& app_;
  std::vector<std::string> faces_;
  std::weak_ptr<FacialViewDelegate> delegate_;
};

}  // namespace qzv
