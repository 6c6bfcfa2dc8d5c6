/*
 * Adds deletion to the common post cell: it passes the template's delete tap on with the whole
 * post and decides for each new post whether the button shows.
 */
#include "feed/FindActiveDetailCell_iPhone.h"

#include "accounts/CurrentUserStore.h"
#include "feed/FeedPostRecord.h"
#include "feed/FeedRowHeight.h"
#include "platform/ui/signal/ViewSignal.h"

namespace qzv {

FindActiveDetailCell_iPhone::FindActiveDetailCell_iPhone(Application& app)
    : FeedPostCell(app, declaredClass, {"userActive", "USERDYNA"}, FeedRowHeight::pictureLimit) {
  setTappable(true);
  handle(declaredClass, "delButton", [this](ViewSignal&) { raise("DELDYNA", data()); });
}

void FindActiveDetailCell_iPhone::dataDidChange() {
  FeedPostCell::dataDidChange();
  if (!data().is_object() || data().empty()) return;
  // Set both ways at each data change, so a cell given another member's post hides the button
  // again.
  query("#delButton").hidden(!FeedPostRecord::isOwnedBy(data(), app().shared<CurrentUserStore>().ownId()));
}

}  // namespace qzv
