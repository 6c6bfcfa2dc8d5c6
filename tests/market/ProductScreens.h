// A client for the product pages' screen tests: the window, the phone
// services as test doubles, the fake server, the market registered with its
// own product, seller and viewer openers, and recording openers for what the
// product pages open elsewhere: order placing, a member's page and the
// conversation screen (a stand-in board that the conversation finder knows).
#pragma once

#include "platform/ui/board/Board.h"
#include "tests/support/ServerScreenTest.h"
#include "tests/support/device/FakeDeviceServices.h"

#include <memory>
#include <string>
#include <vector>

namespace qzv::test {

// The conversation screen's stand-in: its partner and mark.
class FakeConversation : public Board {
 public:
  FakeConversation(Application& app, std::string chatter, std::string blackUser, std::string title);
  const std::string chatter;
  const std::string blackUser;
  const std::string title;
};

class ProductScreens : public ServerScreenTest {
 protected:
  ProductScreens();

  // The sample member signed in: "user_id" given as text.
  void signIn(const std::string& id = "10001");

  static Json envelope(const std::string& msg, const Json& extra = Json::object(), const std::string& detail = "") {
    return serviceReply(msg, detail, extra);
  }
  // A product of seller `sellerId` in stock and on sale with `pictures`
  // pictures, `options` options (ids 71, 72, ...) and `reviews` reviews.
  static Json product(const Json& pid, const Json& sellerId, int pictures = 3, int options = 2, int reviews = 2);
  // The detail reply of `record`.
  void answerDetail(const Json& record) { server.answerJson("qzv.product.item.get", envelope("Success", {{"product", record}})); }

  // Opens the product page of `pid` through its opening contract on top of
  // a first board, and lets its detail arrive.
  Board& openProduct(const std::string& pid);
  FakeDeviceServices devices{screen.app()};
  // What order placing was given: the product, the addresses and the option.
  struct Placing {
    Json marketData, addrArray, extraData;
  };
  std::vector<Placing> placings;
  // The member pages asked for, by "user_id".
  std::vector<std::string> memberPages;
};

}  // namespace qzv::test
