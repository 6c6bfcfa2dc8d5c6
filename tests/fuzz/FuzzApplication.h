// The one client context of a fuzz target's process: a temporary data
// folder (removed at exit), the test build settings, a manual clock and a
// log that keeps quiet. Made at first use and kept for the process, so
// that each input costs only its own work. Main thread only.
#pragma once

#include "platform/core/Application.h"

namespace qzv::fuzz {

Application& fuzzApplication();

}  // namespace qzv::fuzz
