// A client for the screen tests of the feed: the window, the fake server,
// a signed-in member (id 10001, "小青") and every subsystem registered,
// with builders of posts and readers of what a person sees.
#pragma once

#include "platform/store/SettingsStore.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/dialog/AlertDialog.h"
#include "tests/support/FakeServer.h"
#include "tests/support/ui/ScreenHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qzv::test {

class FeedScreens : public ::testing::Test {
 public:
  static Json success(const Json& extra = Json::object()) { return serviceReply("Success", "", extra); }
  static Json refusal(const std::string& detail) { return serviceReply("Failure", detail); }
  // A page {"page_no", "total_page", "has_next"} of posts.
  static Json postsPage(int pageNo, bool hasNext, Json posts);

 protected:
  FeedScreens();

  Application& app() { return screen.app(); }
  SettingsStore& settings() { return app().shared<SettingsStore>(); }
  template <class B>
  B* open(std::shared_ptr<B> first) {
    screen.open(first);
    settle();
    return first.get();
  }
  template <class B>
  B* top() {
    return dynamic_cast<B*>(screen.top());
  }
  void settle() { screen.advance(0.5); }
  std::string tip() { return screen.tipText(); }
  // The requests of `method` so far.
  std::size_t sent(std::string_view method) const { return server.requestsFor(method).size(); }
  // The field `key` of the last request of `method`, or "(none)".
  std::string lastField(std::string_view method, std::string_view key) const { return server.lastField(method, key); }

  ScreenHarness screen;
  FakeServer& server;
};

// A member summary.
Json feedMember(const std::string& id, const std::string& nick);
// A post of `poster` with `pictures` pictures (300 × 300 each).
Json feedPost(int id, const std::string& poster, int pictures = 0, const std::string& text = "今天天气真好");

}  // namespace qzv::test
