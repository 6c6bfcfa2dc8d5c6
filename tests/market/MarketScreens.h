// A client for the market's screen tests: the window, the phone services as
// test doubles, a scriptable ImClient and the fake server with the sample
// answers of a market (categories, recommendations, pages of products), the
// market registered, the openers recording what a tap opened, and a root
// board recording the sign-in and the new-message rings asked of it.
#pragma once

#include "platform/ui/board/RootBoard.h"
#include "tests/support/ScriptedImClient.h"
#include "tests/support/ServerScreenTest.h"
#include "tests/support/device/FakeDeviceServices.h"

#include <memory>
#include <string>
#include <vector>

namespace qzv::test {

class MarketScreens : public ServerScreenTest {
 protected:
  MarketScreens();
  ~MarketScreens() override;

  // Signs the sample member in, as the sign-in leaves the device.
  void signIn();

  // A reply envelope with "msgInfo" {"msg", "msgdetail"} and `extra`'s members.
  static Json envelope(const std::string& msg, const Json& extra = Json::object(), const std::string& detail = "") {
    return serviceReply(msg, detail, extra);
  }
  // `count` products "商品1", "商品2", ... from `firstId` on.
  static Json products(int count, int firstId = 1);
  // A search reply of `items` as page `page`, with "has_next".
  static Json page(const Json& items, int page, int hasNext);
  // Recommendations with the sections named ("product_pop", "group_pop",
  // "user_pop"), each with `perSection` recommended products.
  static Json extension(const std::vector<std::string>& sections, int perSection);

  FakeDeviceServices devices{screen.app()};
  ScriptedImClient& im;
  // What the openers were asked to open: "product 7", "seller 20001", ...,
  // and "sign-in" for the root board's sign-in route.
  std::vector<std::string> opened;
  // The rings asked of the root board: "sound", "shake" or "sound+shake".
  std::vector<std::string> rings;

 private:
  class RecordingRoot : public RootBoard {
   public:
    explicit RecordingRoot(MarketScreens& owner) : owner_(owner) {}
    void showTabbar() override {}
    void hideTabbar() override {}
    void showLoginView() override { owner_.opened.push_back("sign-in"); }
    void showLogin() override { owner_.opened.push_back("sign-in stack"); }
    void hideRegister() override {}
    void ringForNewMessage(bool sound, bool vibrate) override;

   private:
    MarketScreens& owner_;
  };
  std::shared_ptr<RecordingRoot> root_ = std::make_shared<RecordingRoot>(*this);
};

}  // namespace qzv::test
