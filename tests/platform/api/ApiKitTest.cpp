// The pieces of the kit below the boards: typed operation names shared by
// the controller's rows, the models and the tests; the one reading of a
// reply; bindings that end by themselves.
#include "platform/api/ApiReply.h"
#include "platform/api/ModelBinding.h"
#include "platform/api/ScreenModel.h"
#include "tests/platform/api/TestControllers.h"
#include "tests/support/ApiHarness.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

namespace qzv::test {
namespace {

using M = MemberTestController;

// A model written the kit's way: a send and a keeper per operation.
class CountryModel : public ScreenModel {
 public:
  // Makes the controller itself, so a test needs nothing but the application. The kept handler
  // captures this and fills areas from each getCountry reply, so it must not outlive the model.
  explicit CountryModel(Application& app) : ScreenModel(app) {
    app.shared<MemberTestController>();
    keep(M::getCountry, [this](const ApiReply& reply) { areas = reply.list("areaArray"); });
  }
  // The requester is the responder the message is sent for. A binding that ends cancels by it,
  // which is why it is handed on.
  ApiMessagePtr getCountry(ApiResponder* requester = nullptr) { return send(M::getCountry, requester); }
  Json areas = Json::array();
};

TEST(OperationNameTest, OneConstantNamesTheMessageTheRowAndTheReplyHandler) {
  ApiTestApp app;
  auto& controller = app->shared<MemberTestController>();
  EXPECT_EQ(M::getCountry.messageName(), "message.MemberTestController.getCountry");
  // The constant gives the bare operation name for finding the row here and the full message name
  // for sending below, so neither is spelled out twice.
  const ApiOperation* row = controller.operation(M::getCountry.operation());
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->name(), M::getCountry);
  EXPECT_EQ(row->serverMethod(), "qzv.area.get");

  app.server().answerJson("qzv.area.get", {{"msgInfo", {{"msg", "Success"}}}, {"result", "3"},
                                           {"areaArray", {{{"area_id", "1"}}}}});
  CountryModel model(app.app());
  auto message = model.getCountry();
  EXPECT_TRUE(message->is(M::getCountry));
  EXPECT_FALSE(message->is(M::getDistrict));
  ASSERT_TRUE(app.settle(*message));
  EXPECT_EQ(model.areas.size(), 1u);
  // The parts every reply has are the base's.
  EXPECT_EQ(textAt(model.msgInfo(), "msg"), "Success");
  // The reply carried the result as the text 3; it is read as a number.
  EXPECT_EQ(model.result(), 3);
}

TEST(OperationNameTest, AControllerRefusesARowOfAnotherController) {
  ApiTestApp app;
  struct Stray : ApiController {
    // The row's constant belongs to MemberTestController while the controller calls itself
    // StrayController. The mismatch has to stop the constructor, before any message could be sent.
    explicit Stray(Application& app) : ApiController(app, "StrayController", {ApiOperation::of(M::getLogin)}) {}
  };
  EXPECT_THROW(Stray stray(app.app()), std::invalid_argument);
}

struct ReplyCase {
  const char* what;
  Json envelope;
  // Differs from accepted for a refusal: there is a msg, but it is not Success.
  bool hasMsg;
  bool accepted;
  // Read independently of msg: a msgInfo with nothing but a msgdetail still yields its text.
  std::string msgdetail;
  // Keeps a missing result apart from zero: the text 0 gives 0, no result at all gives nullopt.
  std::optional<long long> result;
};

// GoogleTest finds this through the argument's namespace and prints the row's label in failures,
// where it would otherwise dump the bytes of the struct.
void PrintTo(const ReplyCase& c, std::ostream* out) { *out << c.what; }

class ApiReplyTest : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(ApiReplyTest, ReadsMsgDetailAndResult) {
  const ReplyCase& c = GetParam();
  ApiTestApp app;
  app->shared<MemberTestController>();
  app.server().answerJson("qzv.area.get", c.envelope);
  MessageRecorder sender(app.app());
  auto message = sender.sendMessage(M::getCountry);
  ASSERT_TRUE(app.settle(*message));
  ApiReply reply(*message);
  EXPECT_EQ(reply.hasMsg(), c.hasMsg);
  EXPECT_EQ(reply.accepted(), c.accepted);
  EXPECT_EQ(reply.msgdetail(), c.msgdetail);
  EXPECT_EQ(reply.result(), c.result);
}

// The last two rows are malformed on purpose. A msgInfo that is plain text instead of an object
// must read as having no msg, even though that text is Success.
INSTANTIATE_TEST_SUITE_P(
    Envelopes, ApiReplyTest,
    ::testing::Values(
        ReplyCase{"accepted", {{"msgInfo", {{"msg", "Success"}, {"msgdetail", ""}}}, {"result", 1}}, true, true, "", 1},
        ReplyCase{"refused", {{"msgInfo", {{"msg", "Failure"}, {"msgdetail", "号码已注册"}}}}, true, false, "号码已注册",
                  std::nullopt},
        ReplyCase{"result as text", {{"msgInfo", {{"msg", "Success"}}}, {"result", "0"}}, true, true, "", 0},
        ReplyCase{"empty", Json::object(), false, false, "", std::nullopt},
        ReplyCase{"msgInfo without msg", {{"msgInfo", {{"msgdetail", "x"}}}}, false, false, "x", std::nullopt},
        ReplyCase{"msgInfo no object", {{"msgInfo", "Success"}}, false, false, "", std::nullopt}));

TEST(ApiReplyTest, AFailedMessageHasNoParts) {
  ApiTestApp app;
  app->shared<MemberTestController>();
  // The body alone would read as accepted, so an empty envelope shows that the failed status
  // decides.
  app.server().answer("qzv.area.get", FakeReply::withStatus(500, R"({"msgInfo":{"msg":"Success"}})"));
  MessageRecorder sender(app.app());
  auto message = sender.sendMessage(M::getCountry);
  ASSERT_TRUE(app.settle(*message));
  ApiReply reply(*message);
  EXPECT_FALSE(reply.hasMsg());
  EXPECT_TRUE(reply.envelope().empty());
}

TEST(ModelBindingTest, TheObserverLeavesTheModelWhenTheBindingEnds) {
  ApiTestApp app;
  app->shared<MemberTestController>();
  // Without a reply both messages stay in flight until the binding ends.
  app.server().answer("qzv.area.get", FakeReply::none());
  CountryModel model(app.app());
  MessageRecorder board(app.app()), other(app.app());
  model.addObserver(other);
  // Held by a pointer so that the test can end the binding at a moment of its choosing, while
  // model and observers live on.
  auto binding = std::make_unique<ModelBinding>(model, board);
  auto own = model.getCountry(&board);
  auto others = model.getCountry(&other);
  binding.reset();
  EXPECT_FALSE(model.hasObserver(board));
  EXPECT_TRUE(model.hasObserver(other));
  // Only the messages sent for the leaving observer are cancelled.
  EXPECT_TRUE(own->cancelled());
  EXPECT_FALSE(others->settled());
}

TEST(ModelBindingTest, AModelDestroyedFirstIsNotTouched) {
  ApiTestApp app;
  MessageRecorder board(app.app());
  // A second model made where the first one lived: a binding that reached
  // its model by address would take the board out of the new one.
  alignas(CountryModel) unsigned char storage[sizeof(CountryModel)];
  // Built in place so that the next model gets the very same address. Objects made this way are
  // not destroyed by leaving the scope, hence the explicit destructor calls.
  auto* first = new (storage) CountryModel(app.app());
  auto binding = std::make_unique<ModelBinding>(*first, board);
  first->~CountryModel();
  auto* second = new (storage) CountryModel(app.app());
  // Added directly, not through a binding, so nothing but the old binding could take the board out
  // again.
  second->addObserver(board);
  binding.reset();
  EXPECT_TRUE(second->hasObserver(board));
  second->~CountryModel();
}

TEST(ModelBindingTest, AnOwnedModelGoesWithTheBinding) {
  ApiTestApp app;
  MessageRecorder board(app.app());
  auto owned = std::make_unique<CountryModel>(app.app());
  // Taken before the model is moved away. A weak pointer watches the model's life without
  // prolonging it.
  std::weak_ptr<const void> lifetime = owned->lifetime();
  // Given a unique_ptr instead of a reference, the binding becomes the owner, and resetting it
  // must destroy the model too.
  auto binding = std::make_unique<ModelBinding>(std::move(owned), board);
  EXPECT_FALSE(lifetime.expired());
  binding.reset();
  EXPECT_TRUE(lifetime.expired());
}

}  // namespace
}  // namespace qzv::test
