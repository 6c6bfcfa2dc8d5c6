// The product API: each operation's request (method, verb, parameters in
// order, time-out), the optional keys of a search and of the reviews, the
// option and photo lists as JSON text, and the two detail names.
#include "market/WearsController.h"
#include "market/WearsModel.h"

#include "accounts/CurrentUserStore.h"
#include "tests/support/ApiHarness.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace qzv::test {
namespace {

using ::testing::ElementsAreArray;
using Fields = std::vector<std::pair<std::string, std::string>>;

// Sends product messages to a fake server and compares the recorded requests with the expected
// method, verb, fields and time-out. send() fills one message and waits for it; sentFields()
// isolates that message's request and cuts off the common values, so the tests compare only what
// the operation itself adds. The fixture signs in user 10001 because publishing, editing, listing
// and delisting add the uid without being given it. The last test goes through WearsModel instead,
// to see which observer owns which reply.
class WearsControllerTest : public ::testing::Test {
 protected:
  WearsControllerTest() : sender(app.app()) {
    // Called only so that the controller exists before the first message is sent; the returned
    // reference is not needed.
    app->shared<WearsController>();
    EXPECT_TRUE(app->shared<CurrentUserStore>().replace({{"user_id", 10001}, {"user_nick", "小青"}}));
    app.server().answerJson("qzv.product.item.search", {{"msgInfo", {{"msg", "Success"}}}});
  }

  // Sends `name` with `inputs` and returns the message once settled.
  ApiMessagePtr send(const std::string& name, const Json& inputs) {
    // The inputs are attached after sendMessage() returns, so the request must not be built inside
    // that call. settle() then runs the message to its end.
    auto message = sender.sendMessage(name);
    for (auto it = inputs.begin(); it != inputs.end(); ++it) message->input(it.key(), it.value());
    EXPECT_TRUE(app.settle(*message));
    return message;
  }
  // The business fields (after the seven system values) of the one request `name` made.
  Fields sentFields(const std::string& name, const Json& inputs) {
    // Forgets earlier requests, so that the count of one below speaks for this message alone.
    app.server().clearRequests();
    // The outcome is not checked here. The fixture scripts a reply for the search only, and a
    // request is recorded and compared whatever answer the other methods get.
    send(name, inputs);
    EXPECT_EQ(app.server().requests().size(), 1u);
    // EXPECT_EQ does not stop the function, and last() needs a request to return. The empty list
    // given back here cannot pass for an operation without fields, such as getExt, because the
    // count has already failed the test.
    if (app.server().requests().empty()) return {};
    const RecordedRequest& request = app.server().last();
    EXPECT_TRUE(request.signatureValid);
    return Fields(request.fields.begin() + 7, request.fields.end());
  }

  // Must stay above sender: members are built in declaration order, and sender is constructed from
  // app.app().
  ApiTestApp app;
  MessageRecorder sender;
};

TEST_F(WearsControllerTest, EveryOperationSendsItsMethodVerbParametersAndTimeout) {
  struct Case {
    std::string message;
    Json inputs;
    std::string method;
    HttpMethod verb;
    Fields fields;
    int timeoutSeconds;
  };
  const Json options = {{"extras", Json::array({{{"name", "礼盒装"}, {"price", "5.00"}}})}};
  // One product serves both publish and edit, so the expected rows show what each leaves out. The
  // publish drops pid and sends the photos with a 300 second time-out; the edit puts pid first,
  // drops imgs and keeps 30 seconds. Numbers arrive as text, so number 3 is sent as "3".
  const Json product = {{"pcid", 1}, {"name", "托特包"}, {"detail", "真皮"}, {"number", 3},
                        {"price", "89.00"}, {"onsale", 1}, {"imgs", {{"imgs", Json::array({{{"img", "QUJD"}}})}}},
                        {"extras", options}, {"pid", "30001"}};
  // The nested lists travel as JSON text inside a single field. The comparison is exact, so the
  // two-space indent of dump(2) is part of what is expected.
  const std::string optionsText = options.dump(2);
  const std::string photosText = product["imgs"].dump(2);
  // getEval has two rows because rid is optional: "0" stands for no filter and is left out, while
  // "3" is sent right after pid. Both detail names lead to the same server method, one given the
  // id as text and the other as a number.
  const std::vector<Case> cases = {
      {WearsController::searchWears, {{"itemData", {{"page_no", 1}, {"page_size", 20}}}},
       "qzv.product.item.search", HttpMethod::get, {{"page_no", "1"}, {"page_size", "20"}}, 30},
      {WearsController::getWearsCatagory, {{"itemDict", {{"pcid", 0}, {"pid", 0}, {"eff", 1}}}},
       "qzv.product.catagory.get", HttpMethod::get, {{"pcid", "0"}, {"pid", "0"}, {"eff", "1"}}, 30},
      {WearsController::addWears, {{"itemDict", product}}, "qzv.product.item.add", HttpMethod::post,
       {{"pcid", "1"}, {"name", "托特包"}, {"detail", "真皮"}, {"number", "3"}, {"price", "89.00"}, {"onsale", "1"},
        {"imgs", photosText}, {"extras", optionsText}, {"uid", "10001"}},
       300},
      {WearsController::getWearsDetail, {{"pid", "30001"}}, "qzv.product.item.get", HttpMethod::get,
       {{"pid", "30001"}}, 30},
      {WearsController::getWearsDetailOther, {{"pid", 30001}}, "qzv.product.item.get", HttpMethod::get,
       {{"pid", "30001"}}, 30},
      {WearsController::getExt, Json::object(), "qzv.product.ext.get", HttpMethod::get, {}, 30},
      {WearsController::delisting, {{"pid", "30001"}}, "qzv.product.edit.delisting", HttpMethod::post,
       {{"pid", "30001"}, {"uid", "10001"}}, 30},
      {WearsController::listing, {{"itemData", {{"pid", "30001"}, {"number", 4}}}}, "qzv.product.edit.listing",
       HttpMethod::post, {{"pid", "30001"}, {"number", "4"}, {"uid", "10001"}}, 30},
      {WearsController::editWears, {{"itemDict", product}}, "qzv.product.item.edit", HttpMethod::post,
       {{"pid", "30001"}, {"pcid", "1"}, {"name", "托特包"}, {"detail", "真皮"}, {"number", "3"}, {"price", "89.00"},
        {"onsale", "1"}, {"extras", optionsText}, {"uid", "10001"}},
       30},
      {WearsController::getEval,
       {{"itemDict", {{"pid", "30001"}, {"rid", "0"}, {"total", 1}, {"page_no", 1}, {"page_size", 20}}}},
       "qzv.product.eval.search", HttpMethod::get,
       {{"pid", "30001"}, {"total", "1"}, {"page_no", "1"}, {"page_size", "20"}}, 30},
      {WearsController::getEval,
       {{"itemDict", {{"pid", "30001"}, {"rid", "3"}, {"total", 1}, {"page_no", 2}, {"page_size", 20}}}},
       "qzv.product.eval.search", HttpMethod::get,
       {{"pid", "30001"}, {"rid", "3"}, {"total", "1"}, {"page_no", "2"}, {"page_size", "20"}}, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    EXPECT_THAT(sentFields(c.message, c.inputs), ElementsAreArray(c.fields));
    // Still the request that sentFields() just made, since nothing has been sent in between.
    const RecordedRequest& request = app.server().last();
    EXPECT_EQ(request.serverMethod(), c.method);
    EXPECT_EQ(request.method, c.verb);
    EXPECT_EQ(request.timeout, seconds(c.timeoutSeconds));
  }
}

TEST_F(WearsControllerTest, ASearchSendsOnlyTheFiltersItHoldsInTheirOrder) {
  // The keys are written in a different order from the expected one, so the order must come from
  // the controller: the filters first, then the sort keys, then the paging. The search row in the
  // table above is the counterpart, where two keys given means two fields sent.
  const Json all = {{"order_way", "1"}, {"order", "price"}, {"onsale", 1}, {"max_price", "200"},
                    {"min_price", "10"}, {"name", "包"}, {"pcid", "2"}, {"uid", "20001"},
                    {"page_size", 20}, {"page_no", 3}};
  EXPECT_THAT(sentFields(WearsController::searchWears, {{"itemData", all}}),
              ElementsAreArray(Fields{{"uid", "20001"}, {"pcid", "2"}, {"name", "包"}, {"min_price", "10"},
                                      {"max_price", "200"}, {"onsale", "1"}, {"order", "price"},
                                      {"order_way", "1"}, {"page_no", "3"}, {"page_size", "20"}}));
}

TEST_F(WearsControllerTest, AnEmptyOptionListTravelsAsAnEmptyListAndAbsentOptionsNotAtAll) {
  const Json photos = {{"imgs", Json::array({{{"img", "QUJD"}}})}};
  // The empty list and the missing key must stay distinct: {"extras": []} is sent as a field,
  // while an item without the key sends no such field at all.
  Fields withEmpty = sentFields(WearsController::addWears,
                                {{"itemDict", {{"imgs", photos}, {"extras", {{"extras", Json::array()}}}}}});
  auto extras = std::find_if(withEmpty.begin(), withEmpty.end(), [](const auto& f) { return f.first == "extras"; });
  ASSERT_NE(extras, withEmpty.end());
  // Parsed before comparing, so only the content counts here and not the indentation.
  EXPECT_EQ(parseJson(extras->second), (Json{{"extras", Json::array()}}));

  Fields without = sentFields(WearsController::addWears, {{"itemDict", {{"imgs", photos}}}});
  EXPECT_TRUE(std::none_of(without.begin(), without.end(), [](const auto& f) { return f.first == "extras"; }));
}

TEST_F(WearsControllerTest, AListThatCannotBeWrittenFailsThePublishInsteadOfDroppingThePhotos) {
  app.server().clearRequests();
  // The bytes ff fe are not valid UTF-8, so the photo list cannot be written as JSON text. The
  // second item in the loop has no photo list at all and must fail in the same way.
  const Json badText = Json(std::string("\xff\xfe"));
  for (const Json& item : {Json{{"name", "托特包"}, {"imgs", {{"imgs", Json::array({{{"img", badText}}})}}}},
                           Json{{"name", "托特包"}}}) {
    auto message = send(WearsController::addWears, {{"itemDict", item}});
    EXPECT_TRUE(message->failed()) << apiMessageStateName(message->state());
  }
  // Neither attempt may reach the server, since a product could otherwise be created without its
  // photos.
  EXPECT_TRUE(app.server().requests().empty());
  // The helper reports unwritable data as an empty optional rather than by throwing, which lets
  // the publish fail its message.
  EXPECT_EQ(WearsController::DataTOjsonString(app.app(), &badText), std::nullopt);
}

TEST_F(WearsControllerTest, TheTwoDetailNamesSendOneRequestEachAndEachBoardSeesItsOwnReply) {
  // One scripted answer is enough, because both detail names call the same server method.
  app.server().answerJson("qzv.product.item.get", {{"msgInfo", {{"msg", "Success"}}}, {"product", {{"product_id", 1}}}});
  WearsModel& model = app.app().shared<WearsModel>();
  MessageRecorder page(app.app()), editor(app.app());
  model.addObserver(page);
  model.addObserver(editor);
  app.server().clearRequests();
  // Both messages are started before either is settled, so they are under way together. The count
  // of two shows that they are not merged into one request.
  auto detail = model.getWearsDetail(Json("1"), &page);
  auto other = model.getWearsDetailOther(Json("1"), &editor);
  ASSERT_TRUE(app.settle(*detail) && app.settle(*other));
  EXPECT_EQ(app.server().requestsFor("qzv.product.item.get").size(), 2u);
  // Both recorders observe the one shared model, so own is what tells a board's own message from
  // the other's. The full list of names is returned, so a reply delivered twice would fail the
  // comparison as well.
  auto ownNames = [](const MessageRecorder& recorder, ApiMessageState state) {
    std::vector<std::string> names;
    for (const auto& seen : recorder.seen())
      if (seen.own && seen.state == state) names.push_back(seen.name);
    return names;
  };
  EXPECT_EQ(ownNames(page, ApiMessageState::succeeded), std::vector<std::string>{WearsController::getWearsDetail});
  EXPECT_EQ(ownNames(editor, ApiMessageState::succeeded),
            std::vector<std::string>{WearsController::getWearsDetailOther});
}

}  // namespace
}  // namespace qzv::test
