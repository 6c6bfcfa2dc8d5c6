// How the member rows of the social pages (friends, follows and fans, the
// blacklist) show a member summary: the avatar from the first photo's
// "img_url", "user_nick", "user_age", "user_sign" and the gender badge, the
// background "man_1.png" for "gender_id" 1 and "woman_1.png" otherwise with
// the picture at "gender_img" over it. The rows differ only in their
// element ids and in what a member without photos shows.
//
// Free of state. Main-loop thread only.
#pragma once

#include "platform/core/Json.h"

#include <string>

namespace qzv {

class TemplateCell;

struct MemberRowIds {
  const char* avatar;
  const char* nick;
  const char* age;
  const char* badge;
  const char* gender;
  const char* sign;
};

class MemberRowLook {
 public:
  // What the avatar shows for a member without photos.
  enum class NoPhoto { placeholder, nothing };
  static constexpr const char* placeholder = "defaultImg.png";

  // Fills the elements `ids` of `row` from the member summary `member`.
  static void fill(TemplateCell& row, const Json& member, const MemberRowIds& ids, NoPhoto noPhoto);
  // The first photo's "img_url" of "user_imgs", or "".
  static std::string firstPhoto(const Json& member);
};

}  // namespace qzv
