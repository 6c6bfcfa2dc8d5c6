/*
 * Ties the serial queue to the application's main loop, which receives the results.
 */
#include "platform/core/BackgroundQueue.h"

#include "platform/core/Application.h"

namespace qzv {

BackgroundQueue::BackgroundQueue(Application& app) : queue_(app.loop(), "qzv.background") {}

}  // namespace qzv
