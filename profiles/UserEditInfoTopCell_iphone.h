// The profile editor's field row: nickname, the voice and video
// introduction buttons, age, zodiac sign, emotional status, the occupation
// row (position "#pos" over industry "#work": a line with nothing to show
// gives the whole 55-point row to the other) and the home area. Every data
// change reads the stored member and the pending edits afresh; a pending
// edit wins over the record, also when empty. Its buttons raise NICK, MUSIC,
// VIDEO, BIRTH, CON, FEELING, WORK and HOME.
//
// Owned by the editor's list. Main-loop thread only.
#pragma once

#include "platform/ui/cell/TemplateCell.h"

namespace qzv {

class UserEditInfoTopCell_iphone : public TemplateCell {
 public:
  static constexpr std::string_view declaredClass = "UserEditInfoTopCell_iphone";
  static constexpr std::string_view NICK = "NICK";
  static constexpr std::string_view MUSIC = "MUSIC";
  static constexpr std::string_view VIDEO = "VIDEO";
  static constexpr std::string_view BIRTH = "BIRTH";
  static constexpr std::string_view CON = "CON";
  static constexpr std::string_view FEELING = "FEELING";
  static constexpr std::string_view WORK = "WORK";
  static constexpr std::string_view HOME = "HOME";

  explicit UserEditInfoTopCell_iphone(Application& app);

 protected:
  void dataDidChange() override;
};

}  // namespace qzv
