// The product photo model: what each picture call keeps, and that two
// boards' models never see each other's replies.
#include "market/WearsImageController.h"
#include "market/WearsImageModel.h"

#include "tests/support/ApiHarness.h"

#include <gtest/gtest.h>

namespace qzv::test {
namespace {

// Checks the photo model that each board creates for itself with newModelWithObserver. A test
// scripts the server's reply, calls the model, settles the returned message and then reads three
// places: the model's properties, the recorded request and the states its observer saw. The
// properties must be read after settling, because the reply fills them. The constructor brings up
// the controller that handles the model's messages.
class WearsImageModelTest : public ::testing::Test {
 protected:
  WearsImageModelTest() : editor(app.app()), list(app.app()) { app->shared<WearsImageController>(); }

  // Declared first because both recorders are constructed from it.
  ApiTestApp app;
  MessageRecorder editor, list;
};

TEST_F(WearsImageModelTest, EachCallKeepsItsPartsAndAFailedListKeepsTheLastOne) {
  auto model = ScreenModel::newModelWithObserver<WearsImageModel>(app.app(), editor);
  const Json photos = Json::array({{{"img_id", "1"}, {"thum_img", "a.png"}}, {{"img_id", "2"}, {"thum_img", "b.png"}}});
  app.server().answerJson("qzv.product.img.get", {{"msgInfo", {{"msg", "Success"}}}, {"productImgArray", photos}});
  ASSERT_TRUE(app.settle(*model->getProductImage(Json("30001"))));
  EXPECT_EQ(model->productImgs(), photos);
  EXPECT_EQ(*app.server().last().field("pid"), "30001");

  // A bare status 500 has no body to read, so the two photos from the first reply must still be
  // there afterwards, while the observer is told of the failure.
  app.server().answer("qzv.product.img.get", FakeReply::withStatus(500, ""));
  auto failed = model->getProductImage(Json("30001"));
  ASSERT_TRUE(app.settle(*failed));
  EXPECT_TRUE(failed->failed());
  EXPECT_EQ(model->productImgs(), photos);
  EXPECT_EQ(editor.statesOf(WearsImageModel::getProductImageOperation).back(), ApiMessageState::failed);

  // An add without "productImg" keeps its msgInfo and no photo.
  app.server().answerJson("qzv.product.img.add", {{"msgInfo", {{"msg", "Success"}, {"msgdetail", "已添加"}}}});
  // The message succeeds, yet productImg ends up null, so a caller cannot take success to mean
  // that a photo came back.
  auto added = model->addProductImage({{"pid", "30001"}, {"img", "QUJD"}});
  ASSERT_TRUE(app.settle(*added));
  EXPECT_EQ(textAt(model->msgInfo(), "msgdetail"), "已添加");
  EXPECT_TRUE(model->productImg().is_null());
  EXPECT_EQ(app.server().last().timeout, seconds(300));

  struct Change {
    std::function<ApiMessagePtr()> send;
    const char* method;
    std::vector<std::string> keys;
  };
  // The request has its own key order, whatever the order of the inputs: the exchange is given
  // oimgId before nimgId and sends nimgId first.
  for (const Change& c : std::vector<Change>{
           {[&] { return model->editProductImage({{"pid", "1"}, {"imgid", "2"}, {"img", "QUJD"}}); },
            "qzv.product.img.edit", {"pid", "img", "imgid"}},
           {[&] { return model->exchangeProductImage({{"pid", "1"}, {"oimgId", "2"}, {"nimgId", "3"}}); },
            "qzv.product.img.change", {"pid", "nimgId", "oimgId"}},
           {[&] { return model->delProductImage({{"pid", "1"}, {"imgid", "2"}}); }, "qzv.product.img.del",
            {"pid", "imgid"}}}) {
    SCOPED_TRACE(c.method);
    // The reply is a refusal, and its msgInfo must be kept all the same. Using the method name as
    // the detail makes each row's text different, so what the previous row left cannot pass.
    app.server().answerJson(c.method, {{"msgInfo", {{"msg", "Failure"}, {"msgdetail", c.method}}}});
    ASSERT_TRUE(app.settle(*c.send()));
    EXPECT_EQ(textAt(model->msgInfo(), "msgdetail"), c.method);
    std::vector<std::string> keys = app.server().last().keys();
    // The first seven fields are the system values common to the requests; the operation's own
    // keys come after them.
    EXPECT_EQ(std::vector<std::string>(keys.begin() + 7, keys.end()), c.keys);
  }
}

TEST_F(WearsImageModelTest, OnlyTheAddWaitsLongAndAPhotosBase64ArrivesByteForByte) {
  auto model = ScreenModel::newModelWithObserver<WearsImageModel>(app.app(), editor);
  // Holds +, / and =, which have a meaning of their own in form data. An unescaped + would arrive
  // as a space and spoil the photo.
  const std::string image64 = "/9j/4AAQ+kZJRg==+/+/";
  // Each of the five methods gets a plain success, so no row below relies on a default reply.
  for (const char* method : {"qzv.product.img.get", "qzv.product.img.add", "qzv.product.img.edit",
                             "qzv.product.img.change", "qzv.product.img.del"})
    app.server().answerJson(method, {{"msgInfo", {{"msg", "Success"}}}});
  struct Case {
    std::function<ApiMessagePtr()> send;
    const char* method;
    Duration timeout;
  };
  // Adding and editing both carry a photo, but only the add has 300 seconds; the edit keeps the
  // same 30 as the calls without one.
  for (const Case& c : std::vector<Case>{
           {[&] { return model->getProductImage(Json("1")); }, "qzv.product.img.get", seconds(30)},
           {[&] { return model->addProductImage({{"pid", "1"}, {"img", image64}}); }, "qzv.product.img.add", seconds(300)},
           {[&] { return model->editProductImage({{"pid", "1"}, {"imgid", "2"}, {"img", image64}}); },
            "qzv.product.img.edit", seconds(30)},
           {[&] { return model->exchangeProductImage({{"pid", "1"}, {"oimgId", "2"}, {"nimgId", "3"}}); },
            "qzv.product.img.change", seconds(30)},
           {[&] { return model->delProductImage({{"pid", "1"}, {"imgid", "2"}}); }, "qzv.product.img.del",
            seconds(30)}}) {
    SCOPED_TRACE(c.method);
    ASSERT_TRUE(app.settle(*c.send()));
    EXPECT_EQ(app.server().last().serverMethod(), c.method);
    EXPECT_EQ(app.server().last().timeout, c.timeout);
    // field() gives null for a key that was not sent, which skips the get, the exchange and the
    // delete.
    if (const std::string* img = app.server().last().field("img")) {
      EXPECT_EQ(*img, image64);
    }
  }
  // The condition in the loop would let a missing field pass unnoticed, so the add's photo is
  // looked up once more without it.
  EXPECT_EQ(*app.server().requestsFor("qzv.product.img.add").back().field("img"), image64);
}

TEST_F(WearsImageModelTest, TwoBoardsModelsNeverSeeEachOthersReplies) {
  // Both models have the same class and the same app, so only separate instances and observers can
  // keep them apart.
  auto editorModel = ScreenModel::newModelWithObserver<WearsImageModel>(app.app(), editor);
  auto listModel = ScreenModel::newModelWithObserver<WearsImageModel>(app.app(), list);
  app.server().answerJson("qzv.product.img.get",
                          {{"msgInfo", {{"msg", "Success"}}}, {"productImgArray", Json::array({{{"img_id", "9"}}})}});
  ASSERT_TRUE(app.settle(*editorModel->getProductImage(Json("1"))));
  EXPECT_FALSE(editor.seen().empty());
  EXPECT_TRUE(list.seen().empty());
  // Null is the list's state before a first reply, so nothing from the other model has reached
  // this one.
  EXPECT_TRUE(listModel->productImgs().is_null());
}

}  // namespace
}  // namespace qzv::test
