// The info row of another member's page: the member's personal data
// (MemberFacts), the number of feed posts "#dycount" with the latest post
// (its age "#dyDate", text "#dyCon" and first picture "#dyImg", the picture
// placed after the text as measured in the 13-point system font, the text
// kept to 180 points), and the introduction buttons "#music" and "#video",
// hidden only when the address is the empty text or null. Its template's
// "music", "video" and "active" become "MUSIC_LISTEN", "MOVIE_PLAY" and
// "ACTIVE". Data: {"detail_user": member record, "dynamic_total": feed part};
// missing data changes nothing.
//
// Owned by its page's list. Main-loop thread only.
#pragma once

#include "platform/ui/cell/TemplateCell.h"

namespace qzv {

class CustomUserTopInfoCell : public TemplateCell {
 public:
  static constexpr std::string_view declaredClass = "CustomUserTopInfoCell";
  static constexpr std::string_view MUSIC_LISTEN = "MUSIC_LISTEN";
  static constexpr std::string_view MOVIE_PLAY = "MOVIE_PLAY";
  static constexpr std::string_view ACTIVE = "ACTIVE";
  // Older posts show their date in this form.
  static constexpr std::string_view olderPostFormat = "MM-dd ";
  static constexpr double postFontSize = 13;
  static constexpr double widestPost = 180;

  explicit CustomUserTopInfoCell(Application& app);

 protected:
  void dataDidChange() override;

 private:
  void showLatestPost(const Json& post);
};

}  // namespace qzv
