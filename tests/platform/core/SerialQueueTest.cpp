/*
 * Checks that SerialQueue runs work one after another on a thread other than the loop's and
 * delivers the results on the loop in the same order. Each async call takes the work and a handler
 * for its result.
 */
#include "platform/core/SerialQueue.h"

#include <gtest/gtest.h>

#include <thread>

namespace qzv {
namespace {

TEST(SerialQueueTest, RunsInOrderOffTheLoopAndHandsResultsBack) {
  ManualClock clock;
  MainLoop loop(clock);
  SerialQueue queue(loop, "test.queue");
  std::vector<int> results;
  std::thread::id mainThread = std::this_thread::get_id();
  bool workerOffMain = true;
  // `i` is copied, since the work may run after this iteration has ended. workerOffMain is shared
  // by reference and read only once the five results are in.
  for (int i = 0; i < 5; ++i)
    queue.async([i, &workerOffMain, mainThread] {
      if (std::this_thread::get_id() == mainThread) workerOffMain = false;
      return i * i;
    }, [&](int square) { results.push_back(square); });
  EXPECT_TRUE(loop.runUntil([&] { return results.size() == 5; }, seconds(10)));
  EXPECT_TRUE(workerOffMain);
  EXPECT_EQ(results, (std::vector<int>{0, 1, 4, 9, 16}));
}

}  // namespace
}  // namespace qzv
