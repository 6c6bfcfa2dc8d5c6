// Opening contract: the feed-notice list of the message centre, owned by
// feed; the caller pushes it on its stack.
#pragma once

namespace qzv {

struct OpenFeedNotices {};

}  // namespace qzv
