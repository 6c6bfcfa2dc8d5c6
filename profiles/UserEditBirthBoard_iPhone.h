// The birthday editor of the profile editor: "#birthName" shows the age and,
// tapped, brings up a date wheel that starts at the stored birthday and ends
// at today; "#con" shows the zodiac sign. Each turn shows the age and sign of
// the picked day and keeps the day ("yyyy-MM-dd"), the age ("%d岁") and the
// sign as pending edits for the profile save. The wheel, the written day,
// the age and the sign all read one zone (GMT), so the day written is the
// day the wheel shows wherever the phone is. Sends nothing; back pops.
//
// Made with Board::make<UserEditBirthBoard_iPhone>(app), which drops the
// edits of an earlier visit. Main-loop thread only.
#pragma once

#include "platform/ui/board/Board.h"
#include "platform/ui/view/Geometry.h"

#include <memory>
#include <string>
#include <string_view>

namespace qzv {

class WheelPicker;

class UserEditBirthBoard_iPhone : public Board {
 public:
  static constexpr std::string_view declaredClass = "UserEditBirthBoard_iPhone";
  static constexpr std::string_view wheelTimeZone = "GMT";

  explicit UserEditBirthBoard_iPhone(Application& app);
  ~UserEditBirthBoard_iPhone() override;

  // The wheel of the field's last activation, or null before the first.
  WheelPicker* wheel() const { return wheel_.get(); }

 protected:
  void createViews() override;
  void deleteViews() override;
  void willAppear() override;

 private:
  void fieldWillActive(ViewSignal& signal);
  void dataValueChanged();
  void moveView(Points originY);

  std::string userBirthday_;
  std::shared_ptr<WheelPicker> wheel_;
};

}  // namespace qzv
