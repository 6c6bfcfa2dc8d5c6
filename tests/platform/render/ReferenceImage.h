// Compares a drawn screen with its stored reference picture
// (tests/platform/render/reference/NAME.png) within a tolerance that
// absorbs anti-aliasing but not a moved or missing element. With the
// environment variable QZV_UPDATE_REFERENCES=1 the drawn screen replaces the
// reference instead (see reference/README.md). On a mismatch the drawn
// screen is written beside the test binary as NAME.actual.png.
#pragma once

#include "platform/render/ScreenCanvas.h"

#include <gtest/gtest.h>

#include <string>

namespace qzv::test {

// A channel that differs by more than this makes a pixel differ.
constexpr int referenceChannelTolerance = 48;
// At most this part of the pixels may differ.
constexpr double referenceDifferingShare = 0.001;

::testing::AssertionResult matchesReference(const ScreenCanvas& canvas, const std::string& name);

}  // namespace qzv::test
