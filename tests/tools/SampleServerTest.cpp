// The sample server's answers to signed form calls, such as the account
// creation that carries its head photo as Base64 in a url-encoded body.
#include "common/UrlAndParam.h"
#include "tests/support/TestApp.h"
#include "tools/sample-server/SampleServer.h"

#include <gtest/gtest.h>

#include <fstream>

namespace qzv::test {
namespace {

const std::string createdReply = R"({"msgInfo":{"msg":"Success","msgdetail":""},"result":1})";

class SampleServerTest : public ::testing::Test {
 protected:
  SampleServerTest() {
    std::ofstream(data.path() / "qzv.user.info.add.json") << createdReply;
    server.start();
  }

  // The account creation's form with `photo` as its "img", signed as the client signs it.
  httplib::Params signedCreation(const std::string& photo) const {
    httplib::Params form{{"method", "qzv.user.info.add"}, {"app_key", settings.text("app_key")},
                         {"nick", "小新"}, {"img", photo}};
    Json signedParams = Json::object();
    for (const auto& [key, value] : form) signedParams[key] = value;
    form.emplace("sign", signatureOf(signedParams, settings.text("app_secret")));
    return form;
  }

  httplib::Result post(const httplib::Params& form) {
    httplib::Client client("127.0.0.1", server.port());
    return client.Post("/api/rest", form);
  }

  TempDir data;
  BuildSettings settings = testSettings();
  SampleServer server{{data.path(), settings.text("app_key"), settings.text("app_secret")}};
};

TEST_F(SampleServerTest, AFormOfAnySizeIsAnsweredWhenItsSignatureHolds) {
  // Base64 of a head photo runs to tens or hundreds of kilobytes.
  for (std::size_t size : {std::size_t{100}, std::size_t{20'000}, std::size_t{400'000}}) {
    httplib::Result result = post(signedCreation(std::string(size, 'A') + "+/9j="));
    ASSERT_TRUE(result) << size;
    EXPECT_EQ(result->status, 200) << size;
    EXPECT_EQ(result->body, createdReply) << size;
  }
}

TEST_F(SampleServerTest, AFormWhosePhotoWasChangedAfterSigningIsRefused) {
  httplib::Params form = signedCreation(std::string(20'000, 'A'));
  form.find("img")->second += "B";
  httplib::Result result = post(form);
  ASSERT_TRUE(result);
  EXPECT_EQ(result->status, 403);
}

TEST_F(SampleServerTest, RepliesNameThePicturesOfThisServerByItsOwnAddress) {
  std::ofstream(data.path() / "qzv.user.info.add.json")
      << R"({"a":"{{server}}/images/x.png","b":["{{server}}/y.png","{{server}}"]})";
  httplib::Result result = post(signedCreation("QUJD"));
  ASSERT_TRUE(result);
  const std::string own = "http://127.0.0.1:" + std::to_string(server.port());
  EXPECT_EQ(result->body, R"({"a":")" + own + R"(/images/x.png","b":[")" + own + R"(/y.png",")" + own + R"("]})");
}

}  // namespace
}  // namespace qzv::test
