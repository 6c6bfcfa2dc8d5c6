/*
 * Sends named events from a view deep inside a screen and records which responders are asked, and
 * in what order. RouterEvents::send climbs from the bubble through its parents to the screen's
 * controller, stops at the first responder that returns true, and reports whether there was one.
 */
#include "platform/ui/board/ViewController.h"
#include "platform/ui/responder/RouterEvents.h"
#include "tests/support/ui/ScreenHarness.h"

#include <gtest/gtest.h>

namespace qzv::test {
namespace {

// A responder of the chain that takes only the events it is told to.
template <class Base>
class Taker : public Base, public RouterEventResponder {
 public:
  // Whatever follows the three own arguments goes to Base: the application for a ViewController,
  // nothing for a View.
  template <class... Args>
  explicit Taker(std::string name, std::vector<std::string>* journal, std::vector<std::string> takes, Args&&... args)
      : Base(std::forward<Args>(args)...), name_(std::move(name)), journal_(journal), takes_(std::move(takes)) {}

  bool routerEvent(const std::string& event, const RouterInfo& info) override {
    std::string url;
    // any_cast throws unless the value was stored as exactly std::string, which is why the test
    // wraps its literal.
    if (auto it = info.find("url"); it != info.end()) url = " " + std::any_cast<std::string>(it->second);
    // Noted before the decision, so refused events show up in the journal too.
    journal_->push_back(name_ + ": " + event + url);
    return std::find(takes_.begin(), takes_.end(), event) != takes_.end();
  }

 private:
  std::string name_;
  // Not owned: the vector has to outlive the responder.
  std::vector<std::string>* journal_;
  std::vector<std::string> takes_;
};

TEST(RouterEventsTest, AnEventGoesUpFromTheBubbleUntilAResponderTakesIt) {
  ScreenHarness screen;
  std::vector<std::string> journal;
  auto chat = std::make_shared<Taker<ViewController>>("screen", &journal,
                                                      std::vector<std::string>{"kRouterEventTextURLTapEventName"},
                                                      screen.app());
  screen.open(chat);
  // Takes nothing, so events pass through it to the screen.
  auto row = View::make<Taker<View>>("row", &journal, std::vector<std::string>{});
  // Plain views are no RouterEventResponder; the event passes them without a journal line.
  auto content = View::make<View>();
  auto bubble = View::make<View>();
  chat->view()->addSubview(row);
  row->addSubview(content);
  content->addSubview(bubble);

  EXPECT_TRUE(RouterEvents::send(*bubble, "kRouterEventTextURLTapEventName",
                                 {{"url", std::string("http://qzv.example/a")}}));
  // Not among the names the screen takes, so the whole chain is asked and the result is false.
  EXPECT_FALSE(RouterEvents::send(*bubble, "kRouterEventChatCellBubbleTapEventName"));
  EXPECT_EQ(journal, (std::vector<std::string>{
                         "row: kRouterEventTextURLTapEventName http://qzv.example/a",
                         "screen: kRouterEventTextURLTapEventName http://qzv.example/a",
                         "row: kRouterEventChatCellBubbleTapEventName",
                         "screen: kRouterEventChatCellBubbleTapEventName",
                     }));
}

}  // namespace
}  // namespace qzv::test
