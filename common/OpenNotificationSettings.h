// Opening contract: the notification settings page, owned by accounts; the
// caller pushes it on its stack.
#pragma once

namespace qzv {

struct OpenNotificationSettings {};

}  // namespace qzv
