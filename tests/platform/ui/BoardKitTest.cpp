// The board kit: lifecycle hooks, back by default, reply rules in one place
// and model bindings that end with the board.
#include "platform/api/ApiController.h"
#include "platform/api/ApiMessage.h"
#include "platform/api/ScreenModel.h"
#include "platform/ui/board/Board.h"
#include "tests/support/ApiHarness.h"
#include "tests/support/ui/ScreenHarness.h"

#include <gtest/gtest.h>

namespace qzv::test {
namespace {

class KitController : public ApiController {
 public:
  static constexpr std::string_view className = "KitController";
  static constexpr ServerOperation fetch{className, "fetch", ApiVerb::get, "qzv.kit.fetch"};
  explicit KitController(Application& app)
      : ApiController(app, className, {ApiOperation::of(fetch, {fromInput("id", "id")})}) {}
};

// A shared model that keeps "value" of each accepted fetch.
class KitModel : public ScreenModel {
 public:
  explicit KitModel(Application& app) : ScreenModel(app) {
    // The returned controller is ignored: the call is there so that the shared controller exists
    // before a message names its operation.
    app.shared<KitController>();
    keep(KitController::fetch, [this](const ApiReply& reply) { value = reply.text("value"); });
  }
  ApiMessagePtr fetchFor(ApiResponder* requester) { return send(KitController::fetch, requester, {{"id", 7}}); }
  std::string value;
};

using Journal = std::shared_ptr<std::vector<std::string>>;

// A board that notes its hooks and the replies its handler saw, under the
// rules it is given.
class KitBoard : public Board {
 public:
  KitBoard(Application& app, Journal journal, ReplyRules rules = {}) : Board(app), journal_(std::move(journal)) {
    declareClass("KitBoard_iPhone");
    setTemplateOptional();
    handle(std::string(CREATE_VIEWS), [this](ViewSignal&) { note("CREATE_VIEWS signal"); });
    // Set before the move below, on this constructor's own copy: it replaces a whenNotAccepted
    // passed by the caller, while the caller's other rules stay.
    rules.whenNotAccepted = [this] { note("not accepted"); };
    onReply(KitController::fetch, [this](const ApiReply& reply) { note("reply " + reply.msg() + " " + reply.text("value")); },
            std::move(rules));
    // Points at the application's shared model, so a KitBoard hears replies from construction on,
    // even when it was never opened.
    model = &bindShared<KitModel>();
  }
  ApiMessagePtr fetch() {
    showLoading();
    // Passing `this` makes the board the sender, which decides who acts when several boards hear
    // one reply.
    return model->fetchFor(this);
  }
  void note(std::string line) { journal_->push_back(std::move(line)); }

  KitModel* model = nullptr;

 protected:
  void createViews() override {
    note("createViews");
    showNavigationBar();
    // A tap on this button ends in leftTouched, which pops the stack unless a board overrides it,
    // as StayingBoard does.
    showBarButton(BarSide::left, BarButton::text("返回"));
  }
  void loadDatas() override { note("loadDatas"); }
  void willAppear() override { note("willAppear"); }
  void didAppear() override { note("didAppear"); }
  void willDisappear() override { note("willDisappear"); }
  void didDisappear() override { note("didDisappear"); }
  void deleteViews() override { note("deleteViews"); }

 private:
  Journal journal_;
};

// A board whose back does something else than popping.
class StayingBoard : public KitBoard {
 public:
  using KitBoard::KitBoard;
  int backs = 0;

 protected:
  void leftTouched() override { ++backs; }
};

class BoardKitTest : public ::testing::Test {
 protected:
  template <class B = KitBoard>
  std::shared_ptr<B> make(ReplyRules rules = {}) {
    // The journal pointer is copied, so all boards of a test write to one list and the order
    // between boards shows.
    return Board::make<B>(screen.app(), journal, std::move(rules));
  }
  std::vector<std::string> take() { return std::exchange(*journal, {}); }
  // Settles `message` and lets a dismissed tip go.
  void settle(const ApiMessage& message) {
    // The test:: qualifier is needed because this member hides the free function of the same name.
    // A failed ASSERT leaves this helper, not the calling test.
    ASSERT_TRUE(test::settle(screen.app(), message));
    screen.advance(1);
  }
  KitModel& model() { return screen.app().shared<KitModel>(); }

  // Must stay above `server`, which is initialised from screen.app(); members are built in the
  // order they are declared.
  ScreenHarness screen;
  FakeServer& server = installFakeServer(screen.app());
  Journal journal = std::make_shared<std::vector<std::string>>();
};

// With "42" the handler notes "reply Success 42": msg and value are the two fields it reads.
Json accepted(const char* value) { return {{"msgInfo", {{"msg", "Success"}, {"msgdetail", ""}}}, {"value", value}}; }

TEST_F(BoardKitTest, TheHooksAnswerTheLifecycleBeforeTheSignalsHandlers) {
  auto first = make();
  screen.open(first);
  EXPECT_EQ(take(), (std::vector<std::string>{"createViews", "CREATE_VIEWS signal", "loadDatas", "willAppear",
                                              "didAppear"}));
  auto second = make();
  screen.stack().push(second, false);
  take();
  // Drops the test's reference first, so the stack is the last owner and the pop frees the board;
  // otherwise deleteViews would not end the list below.
  second.reset();
  screen.stack().pop(false);
  // Two boards share these unlabelled lines: the popped one gives willDisappear, didDisappear and
  // deleteViews, the uncovered one willAppear and didAppear.
  EXPECT_EQ(take(), (std::vector<std::string>{"willDisappear", "willAppear", "didDisappear", "didAppear",
                                              "deleteViews"}));
}

TEST_F(BoardKitTest, BackPopsTheStackAnimatedUnlessTheBoardOverridesIt) {
  screen.open(make());
  auto pushed = make();
  std::weak_ptr<KitBoard> gone = pushed;
  screen.stack().push(std::move(pushed), false);
  ASSERT_TRUE(screen.tapBarButton(BarSide::left));
  // The depth falls as soon as the button is tapped, although the board itself lives on until its
  // slide ends.
  EXPECT_EQ(screen.stack().depth(), 1u);
  screen.advance(0.1);
  EXPECT_FALSE(gone.expired());  // sliding out, let go when the slide ends
  screen.advance(1);
  EXPECT_TRUE(gone.expired());

  auto staying = make<StayingBoard>();
  screen.stack().push(staying, false);
  ASSERT_TRUE(screen.tapBarButton(BarSide::left));
  screen.advance(1);
  EXPECT_EQ(screen.top(), staying.get());
  EXPECT_EQ(staying->backs, 1);
}

// Three boards are bound to one shared model, but just one is opened. The asker and the anySender
// board note the reply, which gives the count of 2; the plain watcher stays silent.
TEST_F(BoardKitTest, OnlyTheBoardThatSentAMessageActsOnItsReply) {
  auto asking = make();
  auto watching = make();
  auto refreshing = make({.anySender = true});
  screen.open(asking);
  take();
  server.answerJson("qzv.kit.fetch", accepted("42"));
  auto message = asking->fetch();
  settle(*message);
  EXPECT_EQ(model().value, "42");
  EXPECT_EQ(std::count(journal->begin(), journal->end(), "reply Success 42"), 2);  // the asker and the refresher
  EXPECT_EQ(screen.tipText(), "");

  // A failure of another board's message shows nothing over the watchers.
  server.answer("qzv.kit.fetch", FakeReply::withStatus(500, ""));
  take();
  auto failing = watching->model->fetchFor(watching.get());
  // Uses the free settle, not the fixture's, so that no extra second passes before the tip's owner
  // is read below.
  ASSERT_TRUE(test::settle(screen.app(), *failing));
  const auto lines = take();
  // A count of 1 also shows that anySender does not extend to failures: the refreshing board hears
  // this reply's failure and notes nothing.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "not accepted"), 1);  // the watcher's own, once
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("reply"); }), 0);
  EXPECT_EQ(screen.app().shared<ToastCenter>().owner(), watching.get());
}

struct FailureCase {
  const char* what;
  FakeReply reply;
  ReplyRules rules;
  const char* tip;
};

// GoogleTest finds this overload by argument-dependent lookup and prints `what` for a failing
// case, in place of the raw bytes of the struct.
void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.what; }

// WithParamInterface adds the parameter alone, because BoardKitTest already derives from
// ::testing::Test and TestWithParam would bring in a second one.
class ReplyFailureTest : public BoardKitTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ReplyFailureTest, ShowsTheBoardsTextOrTheDefaultAndNeverReachesTheHandler) {
  const FailureCase& c = GetParam();
  auto board = make(c.rules);
  screen.open(board);
  take();
  server.answer("qzv.kit.fetch", c.reply);
  auto message = board->fetch();
  ASSERT_TRUE(test::settle(screen.app(), *message));
  EXPECT_EQ(screen.tipText(), c.tip);
  EXPECT_FALSE(screen.isLoadingTipShown());
  // The exact list proves both halves: whenNotAccepted ran once, and no "reply ..." line means the
  // handler was not called.
  EXPECT_EQ(take(), (std::vector<std::string>{"not accepted"}));
}

Json refusal(const char* detail) { return {{"msgInfo", {{"msg", "Failure"}, {"msgdetail", detail}}}}; }

// How the tip is chosen: a failed or malformed reply shows failureText, or the default if none is
// set. A refusal shows refusalText, else the server's msgdetail, else the default. "[]" is valid
// JSON but still counts as malformed, because a reply must be an object with msgInfo.msg.
INSTANTIATE_TEST_SUITE_P(
    Replies, ReplyFailureTest,
    ::testing::Values(
        FailureCase{"status 500, no text of its own", FakeReply::withStatus(500, ""), {}, "网络错误！"},
        FailureCase{"status 500, its own text", FakeReply::withStatus(500, ""), {.failureText = "登录失败！"},
                    "登录失败！"},
        FailureCase{"no JSON object", FakeReply::text("[]"), {}, "网络错误！"},
        FailureCase{"empty reply", FakeReply::json(Json::object()), {}, "网络错误！"},
        FailureCase{"msgInfo without msg", FakeReply::json({{"msgInfo", Json::object()}}), {.failureText = "发送失败"},
                    "发送失败"},
        FailureCase{"refusal", FakeReply::json(refusal("号码已注册")), {}, "号码已注册"},
        FailureCase{"refusal without detail", FakeReply::json(refusal("")), {}, "网络错误！"},
        FailureCase{"refusal, its own text", FakeReply::json(refusal("号码已注册")), {.refusalText = "手机号码无效！"},
                    "手机号码无效！"}));

TEST_F(BoardKitTest, AnAcceptedReplyTakesTheTipDownUnlessTheBoardKeepsLoading) {
  auto board = make();
  auto chaining = make({.keepsLoading = true});
  screen.open(board);
  server.answerJson("qzv.kit.fetch", accepted("1"));
  settle(*board->fetch());
  EXPECT_FALSE(screen.app().shared<ToastCenter>().isShowing());
  // `chaining` is already bound to the model here, so the single reply line also shows that it
  // ignored the other board's message.
  EXPECT_EQ(take(), (std::vector<std::string>{"createViews", "CREATE_VIEWS signal", "loadDatas", "willAppear",
                                              "didAppear", "reply Success 1"}));

  screen.stack().push(chaining, false);
  settle(*chaining->fetch());
  // Still up after the extra second in settle, so keepsLoading holds the tip until the board
  // itself takes it down.
  EXPECT_TRUE(screen.isLoadingTipShown());
}

TEST_F(BoardKitTest, ARefusalReachesAHandlerThatTakesRefusals) {
  auto board = make({.handlesRefusals = true});
  screen.open(board);
  take();
  server.answerJson("qzv.kit.fetch", refusal("不行"));
  settle(*board->fetch());
  // The trailing space is expected: a refusal carries no "value", so the handler appends an empty
  // text. With handlesRefusals neither whenNotAccepted nor a tip follows.
  EXPECT_EQ(take(), (std::vector<std::string>{"reply Failure "}));
  EXPECT_EQ(screen.tipText(), "");
}

TEST_F(BoardKitTest, ACancelledMessageTakesTheLoadingTipDown) {
  auto board = make();
  screen.open(board);
  take();
  // No answer will come, so the message stays in flight until the test cancels it.
  server.answer("qzv.kit.fetch", FakeReply::none());
  auto message = board->fetch();
  screen.advance(0.1);
  ASSERT_TRUE(screen.isLoadingTipShown());
  message->cancel();
  screen.advance(1);
  EXPECT_FALSE(screen.app().shared<ToastCenter>().isShowing());
  EXPECT_EQ(take(), (std::vector<std::string>{"not accepted"}));
}

// Both references to the pushed board go, the test's and then the stack's, while its request is
// open. The test keeps the message itself to ask it afterwards whether it was cancelled.
TEST_F(BoardKitTest, ABoardFreedWhileItsMessageIsInFlightHearsNothing) {
  screen.open(make());
  auto pushed = make();
  std::weak_ptr<KitBoard> gone = pushed;
  screen.stack().push(pushed, false);
  server.answer("qzv.kit.fetch", FakeReply::none());
  auto message = pushed->fetch();
  screen.advance(0.1);
  pushed.reset();
  screen.stack().pop(false);
  ASSERT_TRUE(gone.expired());
  // Throws away the lines of the pop, so that anything found after the 60 seconds would have come
  // from the message.
  take();
  screen.advance(60);
  EXPECT_TRUE(message->cancelled());
  EXPECT_TRUE(take().empty());
  EXPECT_EQ(model().observers().size(), 1u);  // the first board's only
}

// A model that reads a record its reply may not carry, the way a careless
// keeper would.
class CarelessModel : public ScreenModel {
 public:
  explicit CarelessModel(Application& app) : ScreenModel(app) {
    app.shared<KitController>();
    // at("id") throws when "product" is null, which is how the test below makes a keeper fail.
    keep(KitController::fetch, [this](const ApiReply& reply) { id = reply.value("product").at("id").get<int>(); });
  }
  ApiMessagePtr fetchFor(ApiResponder* requester) { return send(KitController::fetch, requester, {{"id", 7}}); }
  int id = 0;
};

// A board whose handler reads the record unchecked, as a careless one would.
class CarelessBoard : public KitBoard {
 public:
  CarelessBoard(Application& app, Journal journal, ReplyRules rules) : KitBoard(app, std::move(journal), rules) {
    careless = &bindOwn<CarelessModel>();
    // The base constructor set this hook on its own copy of the rules, so this copy needs it
    // again.
    rules.whenNotAccepted = [this] { note("not accepted"); };
    // Registers a second handler for an operation the base already handles. The test expects a
    // single line for each outcome, so this registration takes the place of the base's.
    onReply(KitController::fetch,
            [this](const ApiReply& reply) { note("reply " + reply.value("product").at("name").get<std::string>()); },
            std::move(rules));
  }
  CarelessModel* careless = nullptr;
};

// An exception from a handler or a keeper turns an accepted reply into a failed message: failure
// text as tip, whenNotAccepted once, and a log entry that shows the reply's shape without its
// texts. Each case then fetches again to prove that the board still works.
TEST_F(BoardKitTest, AHandlerThatThrowsOnAReplySettlesItAsAFailureAndTheBoardStaysUsable) {
  struct Case {
    const char* what;
    bool throwsInTheModel;
    ReplyRules rules;
    const char* tip;
  } cases[] = {
      {"the board's handler throws", false, {}, "网络错误！"},
      {"the board's handler throws, its own text", false, {.failureText = "加载失败"}, "加载失败"},
      {"the model's keeper throws", true, {}, "网络错误！"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto board = make<CarelessBoard>(c.rules);
    // KitBoard::fetch sends through KitModel alone, so this shows the loading tip itself and lets
    // the case choose the sending model.
    auto fetch = [&] {
      screen.app().shared<ToastCenter>().showLoading(*board);
      return c.throwsInTheModel ? board->careless->fetchFor(board.get()) : board->model->fetchFor(board.get());
    };
    screen.open(board);
    take();
    // Cleared for each case, so the log checks cannot be met by an entry of the case before.
    screen.app().log().clear();
    server.answerJson("qzv.kit.fetch", Json{{"msgInfo", {{"msg", "Success"}}}, {"product", nullptr}, {"token", "t0k3n-77"}});
    auto message = fetch();
    ASSERT_TRUE(test::settle(screen.app(), *message));
    EXPECT_TRUE(message->failed());
    EXPECT_EQ(screen.tipText(), c.tip);
    EXPECT_FALSE(screen.isLoadingTipShown());
    EXPECT_EQ(take(), (std::vector<std::string>{"not accepted"}));
    const std::string log = screen.app().log().text();
    EXPECT_NE(log.find("reply handler of message.KitController.fetch failed"), std::string::npos) << log;
    // Keys and nulls stay readable while each string becomes the word text, so the null "product"
    // that caused the throw can be seen.
    EXPECT_NE(log.find(R"({"msgInfo":{"msg":text},"product":null,"token":text})"), std::string::npos) << log;
    EXPECT_EQ(log.find("t0k3n-77"), std::string::npos) << "no value of the reply reaches the log";
    // Gives the failure tip time to go before the next fetch.
    screen.advance(3);

    // The board still answers: the next good reply reaches its handler.
    server.answerJson("qzv.kit.fetch", Json{{"msgInfo", {{"msg", "Success"}}}, {"product", {{"id", 3}, {"name", "伞"}}}});
    auto next = fetch();
    ASSERT_TRUE(test::settle(screen.app(), *next));
    EXPECT_TRUE(next->succeeded());
    EXPECT_EQ(take(), (std::vector<std::string>{"reply 伞"}));
  }
}

TEST_F(BoardKitTest, BindingsEndWithTheBoard) {
  auto board = make();
  ASSERT_TRUE(model().hasObserver(*board));
  // The board was never opened, so this was its last owner and the binding has to end in its
  // destruction.
  board.reset();
  EXPECT_TRUE(model().observers().empty());
}

TEST_F(BoardKitTest, AnOwnModelGoesWithItsBoard) {
  struct OwnBoard : Board {
    explicit OwnBoard(Application& app) : Board(app) { lifetime = bindOwn<KitModel>().lifetime(); }
    std::weak_ptr<const void> lifetime;
  };
  auto board = Board::make<OwnBoard>(screen.app());
  // Copied out first, because the member dies with the board and could not be asked afterwards.
  std::weak_ptr<const void> lifetime = board->lifetime;
  EXPECT_FALSE(lifetime.expired());
  board.reset();
  EXPECT_TRUE(lifetime.expired());
}

}  // namespace
}  // namespace qzv::test
