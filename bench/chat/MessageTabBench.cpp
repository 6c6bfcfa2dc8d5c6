// The messages tab with 500 conversations: from the summary reply to laid
// out rows (the conversations sorted newest first, the unread total, the
// rows rebuilt and the visible ones bound and laid out), beside listing the
// same 500 conversations from the instant-messaging client alone.
#include "chat/ChatRegistration.h"
#include "chat/MessageBoard_iPhone.h"
#include "platform/im/ImClient.h"
#include "platform/ui/list/ListView.h"
#include "common/ShellNotifications.h"
#include "tests/support/ApiHarness.h"
#include "tests/support/ScriptedImClient.h"
#include "tests/support/ui/ScreenHarness.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace qzv {
namespace {

// Each benchmark builds its own tab: a scripted client holding one message from each partner, a
// fake server with a fixed summary reply, and the opened board. The first posts the message-count
// notification in every pass, lets the harness run the work it sets off and lays out the window.
// The second only asks the client for its conversations, the part of the cost that is not the
// tab's.
constexpr int kConversations = 500;

struct Tab {
  Tab() {
    auto client = std::make_shared<test::ScriptedImClient>(screen.app());
    im = client.get();
    // The client and the fake server are in place before the chat is registered and the board
    // opened, so the board's first load already meets them.
    screen.app().install<ImClient>(client);
    im->setSignedIn(ImUserName("me"));
    test::FakeServer& server = test::installFakeServer(screen.app());
    server.answerJson("qzv.msg.info.get",
                      {{"msgInfo", {{"msg", "Success"}, {"msgdetail", ""},
                                    {"group_msg", {{"unread_num", 2}, {"read_num", 3}, {"detail", "阿杰申请加入"}}}}}});
    registerChat(screen.app());
    for (int i = 0; i < kConversations; ++i) {
      const std::string partner = "member" + std::to_string(i);
      ImMessage message;
      message.from = ImUserName(partner);
      message.conversation = ImConversationId::withUser(ImUserName(partner));
      // Spreads the conversations out of time order so that sorting has work to do: i = 1, 2, 3
      // give offsets of 419,000, 338,000 and 257,000. As 7919 shares no factor with 500, no two
      // timestamps are equal.
      message.timestamp = 1'700'000'000'000 + (i * 7919) % kConversations * 1000;
      message.setExt({{"userData", Json::array({{{"user_hxid", partner}, {"user_nick", "会员" + std::to_string(i)},
                                                {"user_id", i}, {"user_imgs", Json::array()}}})}});
      message.bodies.push_back(ImMessageBody::makeText("周末一起去跑步吗？[:D]"));
      im->receive(std::move(message));
    }
    board = screen.open<MessageBoard_iPhone>();
  }
  test::ScreenHarness screen;
  test::ScriptedImClient* im = nullptr;
  std::shared_ptr<MessageBoard_iPhone> board;
};

void BM_MessageTabFromSummaryToRows(benchmark::State& state) {
  Tab tab;
  // Lets the work of opening the board finish before the timed loop.
  tab.screen.advance(1);
  for (auto _ : state) {
    // The order counts: the notification sets off the refresh, the advance runs what it queued,
    // and the layout then places the rebuilt rows.
    tab.screen.app().notifications().post(ShellNotifications::messageChangeNumber);
    tab.screen.advance(0.05);
    tab.screen.window().layoutIfNeeded();
    benchmark::DoNotOptimize(tab.board->list()->total());
  }
  // Reported beside the time, so a run that listed too few rows can be told from a fast one.
  state.counters["rows"] = static_cast<double>(tab.board->list()->total());
}
BENCHMARK(BM_MessageTabFromSummaryToRows)->Unit(benchmark::kMillisecond);

// The tab is built before the loop, so only the listing is timed.
void BM_ListingTheConversationsAlone(benchmark::State& state) {
  Tab tab;
  for (auto _ : state) benchmark::DoNotOptimize(tab.im->conversations().size());
}
BENCHMARK(BM_ListingTheConversationsAlone)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qzv
