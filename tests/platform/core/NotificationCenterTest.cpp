/*
 * Checks how NotificationCenter delivers posts by name and how an Observation's lifetime governs
 * delivery. observe() returns an Observation that keeps its handler registered until it is
 * destroyed or assigned over, and post() calls the handlers before it returns. The tests end, move
 * and outlive observations at awkward moments, and use observerCount to see what is still
 * registered.
 */
#include "platform/core/NotificationCenter.h"

#include <gtest/gtest.h>

#include <memory>

namespace qzv {
namespace {

TEST(NotificationCenterTest, DeliversByNameWithObjectAndUserInfo) {
  NotificationCenter center;
  std::vector<std::string> seen;
  Observation login = center.observe("loginStateChange", [&](const Notification& n) {
    // Tells three cases apart: an object that is true, one that is not, and a post without an
    // object.
    seen.push_back(n.objectIsTrue() ? "yes" : (n.hasObject() ? "no" : "none"));
  });
  Observation number =
      center.observe("changeMesageNumber", [&](const Notification& n) { seen.push_back(textAt(n.userInfo, "num")); });
  center.post("loginStateChange", true);
  center.post("loginStateChange", false);
  center.post("loginStateChange");
  // The object is left empty so that user info can follow it. The number 120 is read back as the
  // text "120".
  center.post("changeMesageNumber", {}, Json{{"num", 120}});
  center.post("unobserved");
  EXPECT_EQ(seen, (std::vector<std::string>{"yes", "no", "none", "120"}));
}

TEST(NotificationCenterTest, AHandlerEndedDuringAPostIsNotCalled) {
  NotificationCenter center;
  int secondCalls = 0;
  // Declared before the first handler, which captures it by reference and ends it in the middle of
  // the post.
  Observation second;
  Observation first = center.observe("n", [&](const Notification&) { second = Observation(); });
  second = center.observe("n", [&](const Notification&) { ++secondCalls; });
  center.post("n");
  EXPECT_EQ(secondCalls, 0);
  EXPECT_FALSE(second.active());
  // Only the second observation ended, so the first handler is still registered.
  EXPECT_EQ(center.observerCount("n"), 1u);
  first = Observation();
  EXPECT_EQ(center.observerCount("n"), 0u);
}

// An observer that records posts into memory it owns, as a board does.
struct Recorder {
  explicit Recorder(NotificationCenter& center)
      : heard(std::make_unique<int>(0)),
        observation(center.observe("n", [this](const Notification&) { ++*heard; })) {}
  // Declared before the observation, so it is created first and destroyed last: the handler is
  // unregistered before its counter is freed. The handler also holds `this`, so a Recorder has to
  // stay at one address, which is why the test keeps it behind a unique_ptr.
  std::unique_ptr<int> heard;
  Observation observation;
};

TEST(NotificationCenterTest, AnObserverDestroyedBeforeAPostGetsNothing) {
  NotificationCenter center;
  auto kept = std::make_unique<Recorder>(center);
  auto gone = std::make_unique<Recorder>(center);
  gone.reset();
  center.post("n");
  EXPECT_EQ(*kept->heard, 1);
  EXPECT_EQ(center.observerCount("n"), 1u);
}

TEST(NotificationCenterTest, AMovedObservationEndsOnceWithItsLastOwner) {
  NotificationCenter center;
  int calls = 0;
  Observation moved;
  {
    Observation original = center.observe("n", [&](const Notification&) { ++calls; });
    moved = std::move(original);
    // The registration now belongs to `moved`, so the end of this scope must not remove it.
    EXPECT_FALSE(original.active());
  }
  center.post("n");
  EXPECT_EQ(calls, 1) << "the moved-from observation ended nothing";
  Observation other = center.observe("n", [&](const Notification&) { calls += 10; });
  moved = std::move(other);  // ends the first, keeps the second
  center.post("n");
  // The first post added 1 and the second only 10. Had the replaced handler still been registered,
  // the sum would be 12.
  EXPECT_EQ(calls, 11);
  EXPECT_EQ(center.observerCount("n"), 1u);
}

TEST(NotificationCenterTest, AnObservationOutlivingItsCentreEndsQuietly) {
  Observation late;
  {
    NotificationCenter center;
    late = center.observe("n", [](const Notification&) {});
    EXPECT_TRUE(late.active());
  }
  EXPECT_FALSE(late.active());
  // Ending an observation must not reach into the centre, which is already destroyed here.
  late = Observation();
}

}  // namespace
}  // namespace qzv
