// One page of emoji buttons (FaceGrid): the 35 faces and the delete button
// in the last cell; every page shows the whole list from the first face.
// A tap tells the delegate, which the page holds without owning it (a
// delegate that is gone hears nothing). Used by the comment bar, the
// composer and the rights-claim composers.
//
// Owned by its panel (View::make<FacialEmojiView>(app, frame)). Main-loop thread only.
#pragma once

#include "common/FaceGrid.h"
#include "feed/FacialEmojiViewDelegate.h"

#include <memory>
#include <string>

namespace qzv {

class Application;

class FacialEmojiView : public FaceGrid {
 public:
  static constexpr std::string_view declaredClass = "FacialEmojiView";

  FacialEmojiView(Application& app, Rect frame);

  void setDelegate(std::weak_ptr<FacialEmojiViewDelegate> delegate) { delegate_ = std::move(delegate); }

  // Lays the buttons out in the page's current frame; the page number and
  // cell size play no part.
  void loadFacialView(int page, Size size);

 protected:
  void faceTapped(const std::string& face) override;
  void deleteTapped() override;

 private:
  std::weak_ptr<FacialEmojiViewDelegate> delegate_;
};

}  // namespace qzv
