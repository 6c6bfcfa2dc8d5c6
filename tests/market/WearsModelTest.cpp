// The shared product model: what each reply leaves in its properties and
// in the loaded flag, for succeeded, refused and failed messages.
#include "market/WearsModel.h"

#include "accounts/CurrentUserStore.h"
#include "tests/support/ApiHarness.h"

#include <gtest/gtest.h>

#include <functional>

namespace qzv::test {
namespace {

// Runs the shared product model through a table of its operations, each with three outcomes:
// succeeded, refused and failed. A row from cases() says how to send the message, which reply keys
// the model keeps and how to read them back, and whether a reply sets the loaded flag. The model
// belongs to the app and lives through the whole loop, so each round first plants an earlier reply
// and resets the flag before sending the message under test.
class WearsModelTest : public ::testing::Test {
 protected:
  // The board is registered as an observer here and is also passed to each call as the responder.
  WearsModelTest() : board(app.app()), model(ScreenModel::modelWithObserver<WearsModel>(app.app(), board)) {
    EXPECT_TRUE(app->shared<CurrentUserStore>().replace({{"user_id", "10001"}}));
  }

  // The order of these members matters: board is built from app, and model is obtained from both.
  ApiTestApp app;
  MessageRecorder board;
  WearsModel& model;
};

struct Case {
  const char* what;
  const char* method;
  std::function<ApiMessagePtr(WearsModel&, ApiResponder*)> send;
  // The reply keys kept, each read back through its property.
  std::vector<std::pair<const char*, std::function<const Json&(const WearsModel&)>>> parts;
  // Whether a reply sets the model's loaded flag, be it a success or a refusal.
  bool loads;
};

std::vector<Case> cases() {
  // The return type is spelled out because a lambda would otherwise return a copy of the Json, and
  // the reference handed on by std::function would dangle.
  auto product = [](const WearsModel& m) -> const Json& { return m.product(); };
  // Only the search and the two detail calls set the flag. The two sale switches keep no part of
  // the reply, so their rows check just msgInfo, the flag and the board's states.
  return {
      {"search", "qzv.product.item.search",
       [](WearsModel& m, ApiResponder* r) { return m.searchWears({{"page_no", 1}, {"page_size", 20}}, r); },
       {{"page", [](const WearsModel& m) -> const Json& { return m.page(); }},
        {"productArray", [](const WearsModel& m) -> const Json& { return m.productArray(); }}},
       true},
      {"categories", "qzv.product.catagory.get",
       [](WearsModel& m, ApiResponder* r) { return m.getWearsCatagory({{"pcid", 0}, {"pid", 0}, {"eff", 1}}, r); },
       {{"productCataArray", [](const WearsModel& m) -> const Json& { return m.productCataArray(); }}}, false},
      {"publish", "qzv.product.item.add",
       [](WearsModel& m, ApiResponder* r) { return m.addWears({{"imgs", {{"imgs", Json::array()}}}}, r); },
       {{"product", product}}, false},
      {"detail", "qzv.product.item.get", [](WearsModel& m, ApiResponder* r) { return m.getWearsDetail(Json(7), r); },
       {{"product", product}}, true},
      {"detail for the editor", "qzv.product.item.get",
       [](WearsModel& m, ApiResponder* r) { return m.getWearsDetailOther(Json(7), r); }, {{"product", product}}, true},
      {"recommendations", "qzv.product.ext.get", [](WearsModel& m, ApiResponder* r) { return m.getExt(r); },
       {{"productExtension", [](const WearsModel& m) -> const Json& { return m.productExtension(); }}}, false},
      {"off sale", "qzv.product.edit.delisting",
       [](WearsModel& m, ApiResponder* r) { return m.delisting(Json(7), r); }, {}, false},
      {"on sale", "qzv.product.edit.listing",
       [](WearsModel& m, ApiResponder* r) { return m.listing({{"pid", 7}, {"number", 1}}, r); }, {}, false},
      {"edit", "qzv.product.item.edit", [](WearsModel& m, ApiResponder* r) { return m.editWears({{"pid", 7}}, r); },
       {{"product", product}}, false},
      {"reviews", "qzv.product.eval.search",
       [](WearsModel& m, ApiResponder* r) { return m.getEval({{"pid", 7}, {"rid", "0"}}, r); },
       {{"evalTotalArray", [](const WearsModel& m) -> const Json& { return m.evalTotalArray(); }},
        {"productEvalArray", [](const WearsModel& m) -> const Json& { return m.productEvalArray(); }},
        {"page", [](const WearsModel& m) -> const Json& { return m.page(); }}},
       false},
  };
}

TEST_F(WearsModelTest, EachReplyKeepsItsPartsWhateverItsMsgAndAFailureKeepsNothing) {
  enum class Outcome { succeeded, refused, failed };
  for (const Case& c : cases()) {
    for (Outcome outcome : {Outcome::succeeded, Outcome::refused, Outcome::failed}) {
      SCOPED_TRACE(std::string(c.what) + " " + std::to_string(static_cast<int>(outcome)));
      model.setLoaded(false);
      // What an earlier reply left: a failure must keep it.
      Json earlier = {{"msgInfo", {{"msg", "Success"}}}};
      // Plants an array in each part, while the reply under test carries an object such as
      // {"from": "page"}. An old value can then never be mistaken for a new one.
      for (const auto& [key, read] : c.parts) earlier[key] = Json::array({"earlier"});
      app.server().answerJson(c.method, earlier);
      ASSERT_TRUE(app.settle(*c.send(model, &board)));

      // A refusal differs from a success only in msg and carries the same parts, which lets the
      // test show that the model keeps them without looking at msg.
      Json reply = {{"msgInfo", {{"msg", outcome == Outcome::refused ? "Failure" : "Success"}, {"msgdetail", "不行"}}}};
      for (const auto& [key, read] : c.parts) reply[key] = {{"from", key}};
      if (outcome == Outcome::failed)
        app.server().answer(c.method, FakeReply::withStatus(500, "down"));
      else
        app.server().answerJson(c.method, reply);
      // The earlier reply has set the flag again for the search and the detail calls, so it is
      // cleared a second time.
      model.setLoaded(false);
      auto message = c.send(model, &board);
      ASSERT_TRUE(app.settle(*message));

      if (outcome == Outcome::failed) {
        EXPECT_TRUE(message->failed());
        // This "Success" is left over from the planted reply; the failed message brought no
        // msgInfo of its own.
        EXPECT_EQ(textAt(model.msgInfo(), "msg"), "Success");
        for (const auto& [key, read] : c.parts) {
          EXPECT_EQ(read(model), Json::array({"earlier"})) << key;
        }
        // A failure leaves the flag down even for the operations that would otherwise raise it.
        EXPECT_FALSE(model.loaded());
      } else {
        // Succeeded and refused share these expectations, so a refused search also counts as
        // loaded.
        EXPECT_EQ(model.msgInfo(), reply["msgInfo"]);
        for (const auto& [key, read] : c.parts) {
          EXPECT_EQ(read(model), reply[key]) << key;
        }
        EXPECT_EQ(model.loaded(), c.loads);
      }
      // The board saw the settled message, in every outcome.
      EXPECT_EQ(board.statesOf(message->name()).back(), message->state());
    }
  }
}

TEST_F(WearsModelTest, AReplyWithoutAPartClearsThatPart) {
  // A reply that lacks a key differs from a failed message: the failure keeps the earlier value,
  // while this second, successful reply resets the part to null.
  app.server().answerJson("qzv.product.ext.get", {{"msgInfo", {{"msg", "Success"}}},
                                                  {"productExtension", {{"user_pop", Json::object()}}}});
  ASSERT_TRUE(app.settle(*model.getExt(&board)));
  app.server().answerJson("qzv.product.ext.get", {{"msgInfo", {{"msg", "Success"}}}});
  ASSERT_TRUE(app.settle(*model.getExt(&board)));
  EXPECT_TRUE(model.productExtension().is_null());
}

}  // namespace
}  // namespace qzv::test
