// The reply matrix: every board of the client, opened on the sample
// server's replies as a person would open it, is fed the replies of every
// operation that it or a model it observes handles (their registered
// handlers, not a list), each reply changed in one place (ReplyMutations).
// No reply may end the client, let an exception escape, leave the loading
// tip up, or leave the board unable to take a tap.
#include "accounts/CurrentUserStore.h"
#include "accounts/PeopleController.h"
#include "accounts/UserController.h"
#include "app/Subsystems.h"
#include "chat/MessageController.h"
#include "feed/ActiveController.h"
#include "generated/BuildPaths.h"
#include "market/WearsController.h"
#include "market/WearsImageController.h"
#include "orders/ActivistController.h"
#include "orders/AddrController.h"
#include "orders/OrderController.h"
#include "payment/GiftController.h"
#include "payment/PocketController.h"
#include "platform/api/ApiController.h"
#include "platform/api/ApiMessageCenter.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/board/RootBoard.h"
#include "platform/ui/dialog/AlertDialog.h"
#include "platform/ui/dialog/ChoiceSheet.h"
#include "platform/ui/view/Button.h"
#include "social/FindController.h"
#include "tests/matrix/MatrixBoards.h"
#include "tests/matrix/ReplyMutations.h"
#include "tests/matrix/SampleReplies.h"
#include "tests/support/ApiHarness.h"
#include "tests/support/ScriptedImClient.h"
#include "tests/support/device/FakeDeviceServices.h"
#include "tests/support/ui/ScreenHarness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>

namespace qzv::test {
namespace {

// A root board that only lets the boards ask.
class QuietRoot : public RootBoard {
 public:
  void showTabbar() override {}
  void hideTabbar() override {}
  void showLoginView() override {}
  void showLogin() override {}
  void hideRegister() override {}
  void ringForNewMessage(bool, bool) override {}
};

// One operation a board handles: its message, who sends it (the board, or
// the observed model that handles it), its controller row, and whether the
// board has a handler of its own (and so shows a loading tip for it).
struct HandledOperation {
  std::string message;
  ApiResponder* sender;
  const ApiOperation* row;
  bool boardHandles;
};

class ReplyMatrix : public ::testing::TestWithParam<MatrixBoard> {
 protected:
  ReplyMatrix()
      : im(screen.app().install<ImClient>(std::make_shared<ScriptedImClient>(screen.app()))),
        server(installFakeServer(screen.app())) {
    RootBoard::install(app(), root_);
    app().shared<UserController>();
    app().shared<PeopleController>();
    app().shared<MessageController>();
    app().shared<FindController>();
    app().shared<WearsController>();
    app().shared<WearsImageController>();
    app().shared<OrderController>();
    app().shared<AddrController>();
    app().shared<ActivistController>();
    app().shared<GiftController>();
    app().shared<PocketController>();
    app().shared<ActiveController>();
    registerSubsystems(app());
    EXPECT_TRUE(app().shared<CurrentUserStore>().replace({{"user_id", 10001}, {"user_nick", "小青"}}));
    app().shared<SettingsStore>().set("loginStatus", Json("logined"));
    // The case's reply for its route, the sample's for every other request.
    server.answerOthers([this](const RecordedRequest& request) -> std::optional<FakeReply> {
      if (caseRoute_ && routeOf(request) == *caseRoute_) return FakeReply::text(caseBody_);
      std::multimap<std::string, std::string> params(request.fields.begin(), request.fields.end());
      if (const auto& body = samples_.bodyFor(request.serverMethod(), params)) return FakeReply::text(*body);
      return std::nullopt;
    });
  }

  Application& app() { return screen.app(); }

  static std::string routeOf(const RecordedRequest& request) {
    return request.serverMethod().empty() ? request.url : request.serverMethod();
  }
  std::string routeOf(const ApiOperation& row) {
    return row.serverMethod().empty() ? app().settings().text(row.outsideAddressKey()) : row.serverMethod();
  }

  // The operations `board` and the models it observes have handlers for.
  std::vector<HandledOperation> operationsOf(Board& board) {
    std::map<std::string, ApiResponder*> senders;
    for (const std::string& name : board.handledMessages()) senders.emplace(name, &board);
    for (ScreenModel* model : board.observedModels())
      for (const std::string& name : model->handledMessages()) senders[name] = model;
    std::vector<HandledOperation> operations;
    auto& center = app().shared<ApiMessageCenter>();
    for (const auto& [name, sender] : senders) {
      ApiMessage probe(center, name, nullptr, nullptr);
      ApiController* controller = center.controller(probe.controllerName());
      const ApiOperation* row = controller ? controller->operation(probe.operationName()) : nullptr;
      EXPECT_NE(row, nullptr) << name << " is handled but no controller has it";
      const auto own = board.handledMessages();
      if (row) operations.push_back({name, sender, row, std::find(own.begin(), own.end(), name) != own.end()});
    }
    return operations;
  }

  // Sends the operation's message for `board` under its loading tip, as
  // the board would, answered with `body`, and lets it and what it leads to
  // settle. False when an exception escaped.
  bool feed(Board& board, const HandledOperation& operation, const Json& body) {
    caseRoute_ = routeOf(*operation.row);
    caseBody_ = body.dump();
    if (operation.boardHandles) app().shared<ToastCenter>().showLoading(board);
    auto message = operation.sender->sendMessage(operation.message, &board);
    bool ended = true;
    try {
      settle(app(), *message, seconds(1));
      screen.advance(0.1);
      for (int i = 0; i < 100 && !board.messagesInFlight().empty(); ++i) screen.advance(0.05);
      // A tip taken down goes only after its fade, and so is checked after it.
      screen.advance(ToastCenter::dismissSeconds);
    } catch (const std::exception& e) {
      ADD_FAILURE() << "exception escaped: " << e.what();
      ended = false;
    } catch (...) {
      ADD_FAILURE() << "an exception escaped";
      ended = false;
    }
    caseRoute_.reset();
    EXPECT_TRUE(message->settled());
    return ended;
  }

  // Closes what a reply left over the board and brings the board back on
  // top, letting the slides end when anything moved.
  void bringBack(const std::shared_ptr<Board>& board) {
    bool moved = false;
    for (int i = 0; i < 10 && screen.alert(); ++i, moved = true) screen.alert()->dismiss();
    for (int i = 0; i < 10 && screen.sheet(); ++i, moved = true) {
      ChoiceSheet* sheet = screen.sheet();
      sheet->choose(sheet->cancelIndex().value_or(0));
    }
    if (screen.stack().presented()) {
      screen.stack().dismiss(false);
      moved = true;
    }
    if (!screen.stack().holds(*board)) {
      screen.open(board);
      moved = true;
    } else if (screen.stack().top() != board.get()) {
      screen.stack().popTo(*board, false);
      moved = true;
    }
    if (moved) screen.advance(0.5);
  }

  // Taps the first button of the board a finger reaches; false when none does.
  bool tapAButton(Board& board) {
    std::vector<View*> views = {board.view().get()};
    for (std::size_t i = 0; i < views.size(); ++i) {
      View* view = views[i];
      if (dynamic_cast<Button*>(view) && screen.tapView(*view)) return true;
      for (const auto& sub : view->subviews()) views.push_back(sub.get());
    }
    return false;
  }

  ScreenHarness screen;
  FakeDeviceServices devices{screen.app()};
  ScriptedImClient& im;
  FakeServer& server;

 private:
  std::shared_ptr<QuietRoot> root_ = std::make_shared<QuietRoot>();
  SampleReplies samples_;
  std::optional<std::string> caseRoute_;
  std::string caseBody_;
};

TEST_P(ReplyMatrix, NoReplyEndsTheBoard) {
  auto board = GetParam().make(app());
  ASSERT_EQ(board->className(), GetParam().className);
  screen.open(board);
  screen.advance(1);
  const bool hadButton = tapAButton(*board);
  bringBack(board);

  SampleReplies samples;
  const std::vector<HandledOperation> operations = operationsOf(*board);
  auto& tips = app().shared<ToastCenter>();
  std::vector<std::string> stuckTips;
  for (const HandledOperation& operation : operations) {
    const Json sample = samples.anyReplyOf(operation.row->serverMethod());
    // A tip that the well-formed reply leaves up belongs to a longer
    // exchange than one reply; a changed reply must not leave up another.
    bool sampleLeavesTip = true;
    if (sample.is_object()) {
      ASSERT_TRUE(feed(*board, operation, sample)) << operation.message;
      sampleLeavesTip = screen.isLoadingTipShown();
      tips.dismiss(*board);
      screen.advance(ToastCenter::dismissSeconds);
      bringBack(board);
    }
    for (const ReplyCase& reply : replyCases(sample)) {
      SCOPED_TRACE(operation.message + " " + reply.what);
      ASSERT_TRUE(feed(*board, operation, reply.body));
      if (!sampleLeavesTip && screen.isLoadingTipShown()) stuckTips.push_back(operation.message + " " + reply.what);
      tips.dismiss(*board);
      screen.advance(ToastCenter::dismissSeconds);
      bringBack(board);
    }
  }
  std::string stuck;
  for (std::size_t i = 0; i < stuckTips.size() && i < 20; ++i) stuck += "\n  " + stuckTips[i];
  EXPECT_TRUE(stuckTips.empty()) << stuckTips.size() << " replies left the loading tip up:" << stuck;

  // Well-formed replies bring back what the bad ones emptied; then the
  // board takes a tap as it did at first.
  for (const HandledOperation& operation : operations) {
    const Json sample = samples.anyReplyOf(operation.row->serverMethod());
    if (!sample.is_object()) continue;
    ASSERT_TRUE(feed(*board, operation, sample)) << operation.message;
    tips.dismiss(*board);
    bringBack(board);
  }
  ASSERT_EQ(screen.top(), board.get());
  screen.advance(ToastCenter::dismissSeconds + ToastCenter::messageSeconds);
  // A board that took a tap at the start still takes one (one that gained a
  // button on the way is no fault).
  if (hadButton) {
    EXPECT_TRUE(tapAButton(*board)) << "the board no longer takes a tap; tip \"" << screen.tipText() << "\"";
  }
}

std::string boardName(const ::testing::TestParamInfo<MatrixBoard>& info) { return info.param.className; }

INSTANTIATE_TEST_SUITE_P(EveryBoard, ReplyMatrix, ::testing::ValuesIn(matrixBoards()), boardName);

// The matrix holds a row for every board template of the subsystems (the
// subfolders; the platform's own pages lie beside them), so a new board
// cannot be left out of it, and no row twice.
TEST(ReplyMatrixBoards, CoverEveryBoardTemplate) {
  std::set<std::string> rows;
  for (const MatrixBoard& board : matrixBoards()) EXPECT_TRUE(rows.insert(board.className).second) << board.className;
  const std::filesystem::path templates = std::filesystem::path(QZV_SOURCE_DIR) / "view_iPhone/templates";
  std::vector<std::string> missing;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(templates)) {
    const std::string name = entry.path().stem().string();
    if (entry.path().parent_path() != templates && entry.path().extension() == ".xml" &&
        name.find("Board") != std::string::npos && !rows.count(name))
      missing.push_back(name);
  }
  EXPECT_TRUE(missing.empty()) << "boards without a row: " << ::testing::PrintToString(missing);
}

}  // namespace
}  // namespace qzv::test
