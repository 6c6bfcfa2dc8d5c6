/*
 * Gives the manual clock a fixed default start, so runs are repeatable.
 */
#include "platform/core/Clock.h"

namespace qzv {

ManualClock::ManualClock() : now_(std::chrono::sys_days{std::chrono::year{2026} / 1 / 1}) {}

}  // namespace qzv
