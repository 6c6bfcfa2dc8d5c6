#include "common/Pager.h"

#include "platform/api/ApiReply.h"
#include "tests/support/ApiHarness.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qzv::test {
namespace {

// One step of a list's life. `request` picks the request a reply or a
// failure is for, by the order it was sent in; -1 is the latest.
struct Step {
  enum Kind { more, restart, clear, answer, fail } kind;
  int request = -1;
  int rowCount = 2;
  Json page = {{"has_next", 1}};
};

struct Case {
  const char* name;
  std::vector<Step> steps;
  std::vector<int> asked;  // the pages sent, in order
  std::vector<int> rows;   // request index * 10 + place in its page
  int page;
  bool hasNext;
};

Step answer(int request = -1, int rowCount = 2, Json page = {{"has_next", 1}}) {
  return {Step::answer, request, rowCount, std::move(page)};
}
Step fail(int request = -1) { return {Step::fail, request}; }
const Step more{Step::more};
const Step restart{Step::restart};
const Step clear{Step::clear};
const Json lastPage = {{"has_next", 0}};

class PagerTest : public ::testing::Test {
 protected:
  ApiMessage& request(int index) { return *sent.at(index < 0 ? sent.size() - 1 : index); }

  void run(const Step& step) {
    switch (step.kind) {
      case Step::more:
        pager.more();
        break;
      case Step::restart:
        pager.restart();
        break;
      case Step::clear:
        pager.clear();
        break;
      case Step::fail:
        request(step.request).cancel();
        break;
      case Step::answer: {
        const int index = step.request < 0 ? static_cast<int>(sent.size()) - 1 : step.request;
        Json rows = Json::array();
        for (int i = 0; i < step.rowCount; ++i) rows.push_back(index * 10 + i);
        pager.arrived(ApiReply(request(index)), step.page, rows);
        break;
      }
    }
  }

  ApiTestApp app;
  MessageRecorder sender{app.app()};
  std::vector<int> asked;
  std::vector<ApiMessagePtr> sent;
  Pager pager{[this](int page) {
    asked.push_back(page);
    sent.push_back(sender.sendMessage("message.PagerTestController.page"));
    return sent.back();
  }};
};

TEST_F(PagerTest, SequencesOfRequestsAndReplies) {
  const std::vector<Case> cases = {
      {"a failed page is asked again",
       {restart, answer(), more, fail(), more, answer(), more, answer(-1, 2, lastPage), more},
       {1, 2, 2, 3},
       {0, 1, 20, 21, 30, 31},
       3,
       false},
      {"a failed first page is asked again by load-more", {restart, fail(), more, answer()}, {1, 1}, {10, 11}, 1, true},
      {"a late load-more reply after a refresh is dropped",
       {restart, answer(), more, restart, answer(1), answer(2)},
       {1, 2, 1},
       {20, 21},
       1,
       true},
      {"a load-more reply arriving after the refresh's page is dropped",
       {restart, answer(), more, restart, answer(2), answer(1), more},
       {1, 2, 1, 2},
       {20, 21},
       1,
       true},
      {"a reply for another tab is dropped",
       {restart, restart, answer(0), answer(1, 3)},
       {1, 1},
       {10, 11, 12},
       1,
       true},
      {"load-more while a page is on its way asks nothing", {restart, more, more}, {1}, {}, 0, false},
      {"no page after the last", {restart, answer(-1, 2, lastPage), more}, {1}, {0, 1}, 1, false},
      {"an empty page ends the list whatever it says", {restart, answer(-1, 0)}, {1}, {}, 1, false},
      {"the total decides without has_next",
       {restart, answer(-1, 1, {{"total_page", 2}}), more, answer(-1, 1, {{"total_page", 2}})},
       {1, 2},
       {0, 10},
       2,
       false},
      {"a page number out of range is the page asked for",
       {restart, answer(-1, 1, {{"page_no", 0}, {"has_next", 1}}), more,
        answer(-1, 1, {{"page_no", 1'000'000'000'000LL}, {"has_next", 1}})},
       {1, 2},
       {0, 10},
       2,
       true},
      {"has_next as text", {restart, answer(-1, 1, {{"has_next", "1"}}), more}, {1, 2}, {0}, 1, true},
      {"a reply without a page record has no next page", {restart, answer(-1, 1, Json())}, {1}, {0}, 1, false},
      {"a refresh's reply without a page record replaces the rows",
       {restart, answer(), more, answer(), restart, answer(-1, 1, Json())},
       {1, 2, 1},
       {20},
       1,
       false},
      {"a later page appends whatever page number it names",
       {restart, answer(), more, answer(-1, 1, {{"has_next", 1}, {"page_no", 1}})},
       {1, 2},
       {0, 1, 10},
       1,
       true},
      {"the page a reply names is the page reached",
       {restart, answer(-1, 1, {{"page_no", 3}, {"total_page", 3}}), more},
       {1},
       {0},
       3,
       false},
      {"a restart keeps the rows until page 1 answers",
       {restart, answer(), more, answer(), restart},
       {1, 2, 1},
       {0, 1, 10, 11},
       2,
       true},
      {"clear forgets the rows and drops the reply due", {restart, answer(), more, clear, answer()}, {1, 2}, {}, 0,
       false},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(row.name);
    asked.clear();
    sent.clear();
    pager.clear();
    for (const Step& step : row.steps) run(step);
    EXPECT_EQ(asked, row.asked);
    std::vector<int> rows;
    for (const Json& value : pager.rows()) rows.push_back(value.get<int>());
    EXPECT_EQ(rows, row.rows);
    EXPECT_EQ(pager.page(), row.page);
    EXPECT_EQ(pager.hasNext(), row.hasNext);
  }
}

TEST_F(PagerTest, NoPageIsAskedForAfterTheTotal) {
  struct Case {
    int page;  // the page answered
    Json record;
    bool hasNext;
  };
  const std::vector<Case> cases = {
      {1, {{"total_page", 3}}, true},  {2, {{"total_page", 3}}, true}, {3, {{"total_page", 3}}, false},
      {1, {{"total_page", 0}}, false}, {1, {{"total_page", "2"}}, true}, {1, Json(), false},
      {1, {{"total_page", 3}, {"has_next", 0}}, false},
  };
  for (const Case& row : cases) {
    SCOPED_TRACE(toJsonText(row.record) + " on page " + std::to_string(row.page));
    pager.clear();
    pager.restart();
    for (int page = 1; page < row.page; ++page) {
      run(answer());
      pager.more();
    }
    run(answer(-1, 1, row.record));
    asked.clear();
    EXPECT_EQ(pager.hasNext(), row.hasNext);
    EXPECT_EQ(pager.more(), row.hasNext);
    EXPECT_EQ(asked, row.hasNext ? std::vector<int>{row.page + 1} : std::vector<int>{});
  }
}

TEST_F(PagerTest, OnlyTheLatestRequestIsAnswered) {
  pager.restart();
  pager.restart();
  EXPECT_FALSE(pager.answers(ApiReply(*sent[0])));
  EXPECT_TRUE(pager.answers(ApiReply(*sent[1])));
  EXPECT_TRUE(pager.asking());
  EXPECT_FALSE(pager.arrived(ApiReply(*sent[0]), lastPage, Json::array({1})));
  EXPECT_TRUE(pager.arrived(ApiReply(*sent[1]), lastPage, Json::array({2})));
  EXPECT_FALSE(pager.asking());
  EXPECT_FALSE(pager.answers(ApiReply(*sent[1])));
}

TEST_F(PagerTest, AMoreThatSendsNothingCanBeAskedAgain) {
  Pager unsent{[this](int page) {
    asked.push_back(page);
    return ApiMessagePtr();
  }};
  unsent.restart();
  EXPECT_FALSE(unsent.asking());
  EXPECT_TRUE(unsent.more());
  EXPECT_EQ(asked, (std::vector<int>{1, 1}));
}

}  // namespace
}  // namespace qzv::test
