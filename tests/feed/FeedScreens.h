// A client for the screen tests of the feed: the window, the fake server,
// a signed-in member (id 10001, "小青") and every subsystem registered,
// with builders of posts and readers of what a person sees.
#pragma once

#include "platform/ui/dialog/AlertDialog.h"
#include "tests/support/ServerScreenTest.h"

#include <string>
#include <vector>

namespace qzv::test {

class FeedScreens : public ServerScreenTest {
 public:
  static Json success(const Json& extra = Json::object()) { return serviceReply("Success", "", extra); }
  static Json refusal(const std::string& detail) { return serviceReply("Failure", detail); }
  // A page {"page_no", "total_page", "has_next"} of posts.
  static Json postsPage(int pageNo, bool hasNext, Json posts);

 protected:
  FeedScreens();
};

// A member summary.
Json feedMember(const std::string& id, const std::string& nick);
// A post of `poster` with `pictures` pictures (300 × 300 each).
Json feedPost(int id, const std::string& poster, int pictures = 0, const std::string& text = "今天天气真好");

}  // namespace qzv::test
