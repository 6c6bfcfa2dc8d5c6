// One post of a member's feed page (data: {"item": the post, "show":
// "show" or "hide"}): the day header "MM月dd日" (month in 16 points, line
// height 50) when "show" and the date can be read, the text and the
// pictures (at most nine; one at its shown size, else a grid of 85-point
// lines). Tappable (TAPPED); a picture's TOUCHED becomes PHOTOSLIDE with
// that picture cell's data.
//
// Owned by the page's list. Main-loop thread only.
#pragma once

#include "platform/ui/cell/TemplateCell.h"

#include <memory>

namespace qzv {

class ListView;

class UserActiceBottomCell_iPhone : public TemplateCell {
 public:
  static constexpr std::string_view declaredClass = "UserActiceBottomCell_iPhone";
  static constexpr Points textTop = 10;

  explicit UserActiceBottomCell_iPhone(Application& app);

  ListView* photoList() const { return photoList_.get(); }

 protected:
  void load() override;
  void dataDidChange() override;

 private:
  std::shared_ptr<ListView> photoList_;
  Json photoArray_ = Json::array();
};

}  // namespace qzv
