/*
 * Prepares the application the account tests run on and the member they sign in. The constructor
 * puts a recording signer in place, and the helpers go through the application's shared stores and
 * folders, so tests see the same state as the code under test.
 */
#include "tests/accounts/AccountsTestApp.h"

#include "accounts/CurrentUserStore.h"

#include <gtest/gtest.h>

#include <fstream>

namespace qzv::test {

Json sampleMember() {
  // Tests quote these values, such as the number 10001 that the store gives back as the text
  // "10001"; a change here has to be made there too.
  return {{"user_id", 10001},
          {"user_nick", "小青"},
          {"user_imgs", {{{"img_id", 1}, {"img_sort", 1}, {"img_url", "/u/1.jpg"}, {"original_url", "/u/1o.jpg"}}}},
          {"user_gender", {{"gender_id", 2}, {"gender_img", "/g/2.png"}}},
          {"user_age", 24},
          {"user_birthday", "1990-03-08"},
          {"user_sign", "你好"},
          {"user_hobby", " 读书 "},
          {"user_addr", "西湖"},
          {"user_pos", "设计师"},
          {"user_home", "浙江 杭州 西湖区"},
          {"user_areas", "33,3301,330106"},
          {"user_emotion", {{"em_id", 3}, {"em_name", "单身"}}},
          {"user_industry", {{"in_id", "5"}, {"in_name", "设计"}}},
          {"user_hxid", "QZV10001"},
          {"user_psw", "hx-secret-10001"}};
}

// signer_ points at the very instance the application received, so signer() shows the dictionaries
// passed to it.
AccountsTestApp::AccountsTestApp()
    : signer_(&app().install<RequestSigner>(std::make_shared<RecordingSigner>(app()))) {}

void AccountsTestApp::storeMember(const Json& record) {
  ASSERT_TRUE(app().shared<CurrentUserStore>().replace(record));
}

std::string AccountsTestApp::storedId() {
  return app().shared<CurrentUserStore>().ownId().value_or("none");
}

std::filesystem::path AccountsTestApp::writeCacheFile(const std::string& name, const std::string& bytes) {
  auto path = app().cachesDir() / name;
  // The name may contain folders; they are created first because opening the stream would not
  // create them.
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

}  // namespace qzv::test
