// Opening contract: the feed list of every member ("动态"), owned by feed;
// the opener clears the feed's loaded flag, so the list loads page 1; the
// caller pushes it on its stack.
#pragma once

namespace qzv {

struct OpenAllFeed {};

}  // namespace qzv
