// A pull on a conversation that already shows 1,000 messages: the load of
// 1,020 from the instant-messaging store, every row built again (models,
// sender resolution, time rows), the table reloaded with its row heights
// and scrolled to keep the first row in place; beside the store query alone.
#include "bench/support/BenchFolder.h"
#include "chat/ChatExtension.h"
#include "chat/ChatRowList.h"
#include "chat/EMChatTimeCell.h"
#include "chat/EMChatViewCell.h"
#include "platform/im/ImStore.h"
#include "platform/ui/table/TableDataSource.h"
#include "platform/ui/table/TableDelegate.h"
#include "platform/ui/table/TableView.h"
#include "platform/ui/text/PangoTextMetrics.h"
#include "platform/ui/view/Label.h"
#include "tests/support/ScriptedImClient.h"
#include "tests/support/TestApp.h"

#include <benchmark/benchmark.h>

#include <limits>
#include <memory>

namespace qzv {
namespace {

// One conversation is stored once and its table laid out with the smaller load. Each timed pull
// loads the larger count, formats all rows anew into Rows and reloads the table, which asks Rows
// back for counts, heights and cells. The pull then scrolls to the end of the added rows and, with
// the timer paused, returns to the smaller list. The store benchmark times the larger load alone,
// so the difference is the cost of rows and table.
constexpr int kShown = 1'000;
constexpr int kStored = 1'020;
const ImConversationId kChat = ImConversationId::withUser(ImUserName("peer"));
constexpr std::int64_t kLatest = std::numeric_limits<std::int64_t>::max();

Json member(const std::string& hxid, const std::string& nick) {
  return {{"user_hxid", hxid}, {"user_nick", nick}, {"user_id", 1},
          {"user_imgs", Json::array({{{"img_url", "http://qzv.example/" + hxid + ".png"}}})}};
}

// The rows as the conversation screen hands them to its table.
class Rows : public TableDataSource, public TableDelegate {
 public:
  explicit Rows(Application& app) : app_(app) {}
  int numberOfRows(TableView&, int) override { return static_cast<int>(rows.size()); }
  // Takes a used cell from the table's queue, or makes one when there is none, then fills it.
  // Message cells are queued under an identifier worked out from the model, time cells under a
  // fixed one.
  std::shared_ptr<TableViewCell> cellForRow(TableView& table, IndexPath path) override {
    const ChatRow& row = rows[static_cast<std::size_t>(path.row)];
    if (row.isTime()) {
      // The lookup and the constructor below must use the same identifier, or a used time cell
      // would not be found again.
      auto cell = table.dequeueReusableCell("MessageCellTime");
      if (!cell) cell = std::make_shared<EMChatTimeCell>(TableCellStyle::standard, "MessageCellTime");
      cell->textLabel().setText(row.time);
      return cell;
    }
    const std::string id = EMChatViewBaseCell::cellIdentifierForMessageModel(*row.model);
    // Null both when the queue has no cell and when the cell is of another class; either way a new
    // one is made.
    auto cell = std::dynamic_pointer_cast<EMChatViewCell>(table.dequeueReusableCell(id));
    if (!cell) cell = EMChatViewCell::make(app_, *row.model, id);
    // Needed for used cells too, which still hold the model of their former row.
    cell->setMessageModel(row.model);
    return cell;
  }
  // Only message rows are measured; a time row is 40 points high whatever its text.
  Points heightForRow(TableView&, IndexPath path) override {
    const ChatRow& row = rows[static_cast<std::size_t>(path.row)];
    return row.isTime() ? 40 : EMChatViewCell::heightForMessageModel(app_, *row.model);
  }
  // Read by index without a range check, so after replacing it call reloadData before the table
  // asks for rows again.
  std::vector<ChatRow> rows;

 private:
  Application& app_;
};

struct Conversation {
  Conversation() : store(std::make_unique<ImStore>(folder.path())) {
    auto client = std::make_shared<test::ScriptedImClient>(app.app());
    im = client.get();
    app->install<ImClient>(client);
    app->install<TextMetrics>(std::make_shared<PangoTextMetrics>(app.app()));
    im->setSignedIn(ImUserName("me"));
    const Json own = member("me", "我"), peer = member("peer", "小明");
    for (int i = 0; i < kStored; ++i) {
      ImMessage message;
      message.id = ImMessageId("m" + std::to_string(i));
      message.conversation = kChat;
      message.from = ImUserName(i % 2 ? "me" : "peer");
      message.timestamp = 1'700'000'000'000 + i * 45'000LL;
      message.isRead = true;
      message.deliveryState = ImDeliveryState::delivered;
      // The pair turns with the sender: i = 1 is from me and gives own, peer; i = 2 is from peer
      // and gives peer, own.
      message.setExt(ChatExtension::oneToOne(i % 2 ? own : peer, i % 2 ? peer : own));
      // Just two different texts: 680 messages carry the long one and 340 the short one.
      message.bodies.push_back(ImMessageBody::makeText(i % 3 ? "周末一起去跑步吗？[:D] 路线 http://qzv.example/run" : "好的👍"));
      store->addMessage(message);
    }
    context = ChatRowContext{im, DateContext::of(app.app()), own, peer};
    table = std::make_shared<TableView>(app.app());
    table->setFrame(Rect{0, 0, 320, 458});
    rows = std::make_unique<Rows>(app.app());
    // One object serves as both data source and delegate; the table gets plain pointers and rows
    // keeps the ownership.
    table->setDataSource(rows.get());
    table->setDelegate(rows.get());
    ChatTimeTag tag;
    rows->rows = ChatRowList::formatMessages(store->messagesBefore(kChat, kShown, kLatest), tag, context);
    table->reloadData();
    // Laid out here so that the first timed pull starts from a table already showing its rows.
    table->layoutIfNeeded();
  }
  bench::BenchFolder folder;
  test::TestApp app;
  test::ScriptedImClient* im = nullptr;
  std::unique_ptr<ImStore> store;
  ChatRowContext context;
  std::shared_ptr<TableView> table;
  std::unique_ptr<Rows> rows;
};

// The pull benchmark changes this shared instance but ends each pass with the smaller list, so a
// later run starts from the same state.
Conversation& conversation() {
  static Conversation instance;
  return instance;
}

void BM_StoreQueryOfThePull(benchmark::State& state) {
  ImStore& store = *conversation().store;
  for (auto _ : state) {
    auto messages = store.messagesBefore(kChat, kStored, kLatest);
    benchmark::DoNotOptimize(messages);
    if (messages.size() != kStored) state.SkipWithError("expected 1,020 messages");
  }
}
BENCHMARK(BM_StoreQueryOfThePull)->Unit(benchmark::kMillisecond);

void BM_PullWithThousandShown(benchmark::State& state) {
  Conversation& c = conversation();
  for (auto _ : state) {
    // Counts rows, time rows included, so it can differ from the number of messages.
    const std::size_t before = c.rows->rows.size();
    auto messages = c.store->messagesBefore(kChat, kStored, kLatest);
    // A fresh tag, since the whole list is formatted again from its first message and not
    // continued from the last one.
    ChatTimeTag tag;
    c.rows->rows = ChatRowList::formatMessages(messages, tag, c.context);
    c.table->reloadData();
    c.table->layoutIfNeeded();
    // Added rows stand in front. With 1,100 rows before and 1,122 now, the target is row 21, the
    // last added one, and the old first row, 22, follows right below it. Without the check, equal
    // counts would wrap below zero in unsigned arithmetic.
    if (c.rows->rows.size() > before)
      c.table->scrollToRow(IndexPath{0, static_cast<int>(c.rows->rows.size() - before - 1)}, TableScrollPosition::top,
                           false);
    // The scroll brings other rows into view; laying them out belongs to the pull's cost.
    c.table->layoutIfNeeded();
    // The reset loads, formats and reloads once more, which would otherwise add a second rebuild
    // to the figure.
    state.PauseTiming();
    // Back to 1,000 shown for the next pull.
    ChatTimeTag again;
    c.rows->rows = ChatRowList::formatMessages(c.store->messagesBefore(kChat, kShown, kLatest), again, c.context);
    c.table->reloadData();
    // Done before the timer resumes, so the next pull does not pay for the reset's layout.
    c.table->layoutIfNeeded();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_PullWithThousandShown)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qzv
