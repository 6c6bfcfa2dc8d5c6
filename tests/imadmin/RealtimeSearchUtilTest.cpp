/*
 * Checks how RealtimeSearchUtil narrows a list by text and how it hands the results back. The
 * first tests call the filter and the string match directly, with no threads involved. The
 * fixture's tests start searches through the shared util, let drain() wait for them, and then read
 * what a recording block wrote down. That block runs on another thread for a real search and on
 * the calling thread when an input is missing, so it notes the thread as well as the list. Results
 * meant for an owner take one more step, through the main loop, which the test has to run itself.
 */
#include "imadmin/RealtimeSearchUtil.h"

#include "tests/support/TestApp.h"

#include <gtest/gtest.h>

#include <mutex>

namespace qzv::test {
namespace {

using Items = RealtimeSearchUtil::Items;

// Flattens a list for comparison: a string stays as it is, the int 7 becomes "#7", and an item of
// another type, such as Named, is left out without a trace. Compare sizes directly where such
// items matter.
std::vector<std::string> texts(const Items& items) {
  std::vector<std::string> out;
  for (const std::any& item : items) {
    if (const auto* text = std::any_cast<std::string>(&item))
      out.push_back(*text);
    else if (const auto* number = std::any_cast<int>(&item))
      out.push_back("#" + std::to_string(*number));
  }
  return out;
}

// Each literal is wrapped in a std::string because any_cast matches the exact stored type; a const
// char* inside the any would not be found by texts().
Items items(std::initializer_list<const char*> list) {
  Items out;
  for (const char* text : list) out.emplace_back(std::string(text));
  return out;
}

struct Named {
  std::string name;
};

// Answers nullopt for whatever is not a Named, so under this selector a plain string or an int has
// no text to match.
RealtimeSearchUtil::Selector byName() {
  return [](const std::any& item) -> std::optional<std::string> {
    if (const auto* named = std::any_cast<Named>(&item)) return named->name;
    return std::nullopt;
  };
}

TEST(RealtimeSearchUtilTest, FiltersByLowerCasedSubstringKeepingTheListOrder) {
  struct Case {
    const char* search;
    std::vector<std::string> expected;
  } cases[] = {
      {"AB", {"xaby", "Ab"}},
      {"ab", {"xaby", "Ab"}},
      {"", {"xaby", "Ab", "b", "张三"}},
      {"b", {"xaby", "Ab", "b"}},
      {"张", {"张三"}},
      {"abc", {}},
  };
  const Items source = items({"xaby", "Ab", "b", "张三"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.search);
    EXPECT_EQ(texts(RealtimeSearchUtil::filter(source, c.search, nullptr)), c.expected);
  }
}

TEST(RealtimeSearchUtilTest, ItemsWithoutTheirTextNeverMatchAWord) {
  // "li" occurs in both the Named "alice" and the plain string "alice", so the choice of selector
  // alone decides which of the two is found.
  Items mixed{Named{"alice"}, std::string("alice"), 7, Named{"bob"}};
  // With a selector only the items that answer it take part.
  Items found = RealtimeSearchUtil::filter(mixed, "li", byName());
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(std::any_cast<Named>(found[0]).name, "alice");
  // Without one only texts do.
  EXPECT_EQ(texts(RealtimeSearchUtil::filter(mixed, "li", nullptr)), std::vector<std::string>{"alice"});
  // The empty text still yields every item.
  EXPECT_EQ(RealtimeSearchUtil::filter(mixed, "", byName()).size(), 4u);
}

TEST(RealtimeSearchUtilTest, SearchStringNeedsBothTexts) {
  EXPECT_TRUE(RealtimeSearchUtil::realtimeSearchString("AB", "xaby"));
  EXPECT_TRUE(RealtimeSearchUtil::realtimeSearchString("", "xaby"));
  EXPECT_TRUE(RealtimeSearchUtil::realtimeSearchString("", ""));
  // An empty text is still a text: it is found in everything, but nothing longer is found in it. A
  // nullopt on either side gives false.
  EXPECT_FALSE(RealtimeSearchUtil::realtimeSearchString("a", ""));
  EXPECT_FALSE(RealtimeSearchUtil::realtimeSearchString(std::nullopt, "xaby"));
  EXPECT_FALSE(RealtimeSearchUtil::realtimeSearchString("a", std::nullopt));
}

class RealtimeSearchRunTest : public ::testing::Test {
 protected:
  RealtimeSearchUtil& util() { return app->shared<RealtimeSearchUtil>(); }
  // A block that records each list it receives and on which thread.
  RealtimeSearchUtil::ResultBlock recorder() {
    return [this](const std::optional<Items>& result) {
      std::lock_guard lock(mutex);
      received.push_back(result ? texts(*result) : std::vector<std::string>{"<none>"});
      onMainThread.push_back(std::this_thread::get_id() == mainThread);
    };
  }

  TestApp app;
  std::mutex mutex;
  std::vector<std::vector<std::string>> received;
  std::vector<bool> onMainThread;
  // Taken while the fixture is constructed, which happens on the thread that runs the test body.
  std::thread::id mainThread = std::this_thread::get_id();
};

TEST_F(RealtimeSearchRunTest, SearchesAnswerInTheOrderTheyStartedOffTheMainThread) {
  const Items source = items({"abc", "ab", "a", "bcd"});
  // The three results differ in length (3, 2 and 1 items), so a swapped order would show.
  for (const char* text : {"a", "ab", "abc"}) util().realtimeSearchWithSource(source, text, nullptr, recorder());
  // The vectors are read below without the lock, which relies on each block having finished by the
  // time drain() returns.
  util().drain();
  ASSERT_EQ(received.size(), 3u);
  EXPECT_EQ(received[0], (std::vector<std::string>{"abc", "ab", "a"}));
  EXPECT_EQ(received[1], (std::vector<std::string>{"abc", "ab"}));
  EXPECT_EQ(received[2], (std::vector<std::string>{"abc"}));
  EXPECT_EQ(onMainThread, (std::vector<bool>{false, false, false}));
}

TEST_F(RealtimeSearchRunTest, TheListIsTakenAsItStoodAtTheCall) {
  Items source = items({"ab"});
  util().realtimeSearchWithSource(source, "a", nullptr, recorder());
  // "abc" contains "a" too, so it would turn up in the result if the search read the caller's list
  // late.
  source.emplace_back(std::string("abc"));
  util().drain();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0], std::vector<std::string>{"ab"});
}

TEST_F(RealtimeSearchRunTest, AStoppedSearchStillDelivers) {
  util().realtimeSearchWithSource(items({"ab", "b"}), "a", nullptr, recorder());
  util().realtimeSearchStop();
  EXPECT_TRUE(util().isLatestSearchStopped());
  util().drain();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0], std::vector<std::string>{"ab"});
  // A new search is not stopped.
  util().realtimeSearchWithSource(items({"b"}), "b", nullptr, recorder());
  EXPECT_FALSE(util().isLatestSearchStopped());
  // Waits for the second block, which writes into the fixture's members, before they are
  // destroyed.
  util().drain();
}

TEST_F(RealtimeSearchRunTest, AMissingInputCallsTheLastBlockAtOnceWithTheListGiven) {
  // Nothing remembered yet: nothing runs.
  util().realtimeSearchWithSource(std::nullopt, "a", nullptr, recorder());
  EXPECT_TRUE(received.empty());
  util().realtimeSearchWithSource(items({"ab"}), "a", nullptr, recorder());
  util().drain();
  // No text and no block: the block remembered from the search before receives the list
  // unfiltered. There is no drain() after this call, so the size check also proves that the block
  // ran before the call returned.
  util().realtimeSearchWithSource(items({"x", "y"}), std::nullopt, nullptr, nullptr);
  util().realtimeSearchWithSource(std::nullopt, "a", nullptr, nullptr);
  ASSERT_EQ(received.size(), 3u);
  EXPECT_EQ(received[1], (std::vector<std::string>{"x", "y"}));
  EXPECT_EQ(received[2], std::vector<std::string>{"<none>"});
  EXPECT_EQ(onMainThread[1], true);
}

TEST_F(RealtimeSearchRunTest, AResultReachesItsOwnerOnTheMainLoopOnlyWhileTheOwnerLives) {
  struct Owner {
    std::vector<std::vector<std::string>> shown;
  };
  auto living = std::make_shared<Owner>();
  auto leaving = std::make_shared<Owner>();
  auto apply = [this](Owner& owner, Items result) {
    EXPECT_EQ(std::this_thread::get_id(), mainThread);
    owner.shown.push_back(texts(result));
  };
  util().realtimeSearchWithSource(items({"ab", "b"}), "a", nullptr,
                                  RealtimeSearchUtil::deliverTo<Owner>(app->loop(), living, apply));
  // The delivery gets a weak pointer, so the reset below really ends the owner's life.
  std::weak_ptr<Owner> gone = leaving;
  util().realtimeSearchWithSource(items({"ab", "b"}), "b", nullptr,
                                  RealtimeSearchUtil::deliverTo<Owner>(app->loop(), gone, apply));
  util().drain();
  // The search has finished by now and its delivery is waiting for the loop. Dropping the owner
  // between the two steps is the case under test; before drain() it would leave open which step
  // noticed the loss.
  leaving.reset();
  EXPECT_TRUE(living->shown.empty());  // nothing before the loop runs
  app.runUntilIdle();
  ASSERT_EQ(living->shown.size(), 1u);
  EXPECT_EQ(living->shown[0], std::vector<std::string>{"ab"});
  EXPECT_TRUE(gone.expired());
}

}  // namespace
}  // namespace qzv::test
