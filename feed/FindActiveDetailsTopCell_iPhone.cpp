/*
 * Sets up the shared post cell for the head of the detail; the largest size_t as picture limit
 * means no picture is cut off.
 */
#include "feed/FindActiveDetailsTopCell_iPhone.h"

#include "platform/ui/signal/ViewSignal.h"

#include <limits>

namespace qzv {

FindActiveDetailsTopCell_iPhone::FindActiveDetailsTopCell_iPhone(Application& app)
    : FeedPostCell(app, declaredClass, {"userActiveDetail", "USERACTIVEINFO"},
                   std::numeric_limits<std::size_t>::max()) {
  setTappable(true);
  handle(declaredClass, "userInfo", [this](ViewSignal&) { raise("USERINFO", data()); });
}

}  // namespace qzv
