// Screen tests of the member pages: the account screens' client (window,
// fake server, every subsystem registered) with the signed-in member 10001,
// sample member page replies, and openers of the other subsystems' pages
// that record what they were asked for and give a titled page.
#pragma once

#include "tests/accounts/AccountScreens.h"

#include <string>
#include <vector>

namespace qzv {
class CustomUserBoard_iPhone;
}

namespace qzv::test {

class MemberScreens : public AccountScreens {
 protected:
  MemberScreens();

  static constexpr const char* ownId = "10001";

  // A member page record of member `id` with `relation`, `products` and
  // `groups` entries (max_num the same) and one post.
  static Json memberDetail(const std::string& id, const Json& relation, int products = 2, int groups = 2);
  // Photo records 1..count.
  static Json photos(int count);
  // Answers the member read with `detail` and the photo read with `photoList`.
  void answerMember(const Json& detail, const Json& photoList = photos(4));
  // Pushes the member page of `uid` over a plain first page and lets it load.
  CustomUserBoard_iPhone* openMember(const std::string& uid);
  // Whether the element shows in front.
  bool shown(std::string_view selector) { return screen.isVisible(selector); }

  // What the other subsystems' openers were asked for, oldest first
  // ("conversation qzv10002 white 小明", "product 501", ...).
  std::vector<std::string> opened;
};

}  // namespace qzv::test
