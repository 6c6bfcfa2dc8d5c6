// The info row of the own profile page, filled from the stored member
// record whenever its data changes: the personal data (MemberFacts, with the
// gender icon "#sexImg"), the position "#pos" (an empty position gives its
// 55-point slot to the industry line, and an empty industry gives it to the
// position), the introduction buttons "#music" and "#video", shown only for
// an address that is present and not empty, and the QR card "#QR" from its
// file. Its buttons' "music", "video" and "userQR" become "MUSIC_LISTEN",
// "MOVIE_PLAY" and "USERQR".
//
// Owned by the page's list. Main-loop thread only.
#pragma once

#include "platform/ui/cell/TemplateCell.h"

namespace qzv {

class UserInfoTopOneCell_iPhone : public TemplateCell {
 public:
  static constexpr std::string_view declaredClass = "UserInfoTopOneCell_iPhone";
  static constexpr std::string_view MUSIC_LISTEN = "MUSIC_LISTEN";
  static constexpr std::string_view MOVIE_PLAY = "MOVIE_PLAY";
  static constexpr std::string_view USERQR = "USERQR";

  explicit UserInfoTopOneCell_iPhone(Application& app);

 protected:
  void dataDidChange() override;
};

}  // namespace qzv
