// One page of emoji buttons: the 35 faces in reading order over 8 columns
// and 5 rows of the page's frame, and the delete button ("faceDelete",
// tag 10000) in the last cell. Every page shows the whole list from the
// first face. A tap tells the delegate, which the page holds without
// owning it (a delegate that is gone hears nothing). Used by the comment
// bar, the composer and the rights-claim composers.
//
// Owned by its panel (View::make<FacialEmojiView>(app, frame)). Main-loop thread only.
#pragma once

#include "feed/FacialEmojiViewDelegate.h"
#include "platform/ui/view/View.h"

#include <memory>
#include <string>
#include <vector>

namespace qzv {

class Application;
class Button;

class FacialEmojiView : public View {
 public:
  static constexpr std::string_view declaredClass = "FacialEmojiView";
  static constexpr int deleteTag = 10000;
  static constexpr int columns = 8;
  static constexpr int rows = 5;

  FacialEmojiView(Application& app, Rect frame);

  const std::vector<std::string>& faces() const { return faces_; }
  void setDelegate(std::weak_ptr<FacialEmojiViewDelegate> delegate) { delegate_ = std::move(delegate); }

  // Lays the buttons out in the page's current frame; the page number and
  // cell size play no part.
  void loadFacialView(int page, Size size);

 private:
  void tapped(const Button& button);

  std::vector<std::string> faces_;
  std::weak_ptr<FacialEmojiViewDelegate> delegate_;
};

}  // namespace qzv
