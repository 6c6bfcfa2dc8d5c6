/*
 * Checks that outside text is wrapped in a pair of isolate marks after its own isolate marks are
 * dropped, and that withoutIsolates takes such marks out again.
 */
#include "platform/core/BidiIsolate.h"

#include <gtest/gtest.h>

namespace qzv {
namespace {

TEST(BidiIsolateTest, OutsideTextIsWrappedAndCannotCloseItsIsolateEarly) {
  struct Case {
    const char* name;
    std::string text;
    std::string isolated;
  } cases[] = {
      {"plain name", "摄影", "\u2068摄影\u2069"},
      {"right-to-left override stays inside", "abc\u202Edef", "\u2068abc\u202Edef\u2069"},
      {"a pop of its own is dropped", "a\u2069\u202Eb", "\u2068a\u202Eb\u2069"},
      {"every isolate mark is dropped", "\u2066x\u2067y\u2068z", "\u2068xyz\u2069"},
      {"empty stays empty", "", ""},
      {"a cut mark at the end is kept as bytes", "a\xE2\x81", "\u2068a\xE2\x81\u2069"},
  };
  for (const auto& c : cases) EXPECT_EQ(isolated(c.text), c.isolated) << c.name;
}

TEST(BidiIsolateTest, WhatAReaderSeesHasNoIsolateMarks) {
  EXPECT_EQ(withoutIsolates("申请加入“" + isolated("周末跑步群") + "”"), "申请加入“周末跑步群”");
  EXPECT_EQ(withoutIsolates("a\u202Eb"), "a\u202Eb") << "other direction marks are text";
}

}  // namespace
}  // namespace qzv
