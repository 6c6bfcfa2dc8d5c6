/*
 * Fills a reply row from its record whenever the data changes and passes an avatar tap on under a
 * new signal with the same record.
 */
#include "feed/FindActiveDetailsBottomCell_iPhone.h"

#include "feed/FeedMemberLine.h"
#include "feed/FeedPostRecord.h"
#include "platform/ui/signal/ViewSignal.h"

namespace qzv {

FindActiveDetailsBottomCell_iPhone::FindActiveDetailsBottomCell_iPhone(Application& app) : TemplateCell(app) {
  declareClass(declaredClass);
  setTappable(true);
  handle(declaredClass, "userActive", [this](ViewSignal&) { raise("USERDYNA", data()); });
}

void FindActiveDetailsBottomCell_iPhone::dataDidChange() {
  // Data that is not an object leaves the row as it was.
  if (!data().is_object()) return;
  FeedMemberLine::fill(*this, FeedPostRecord::user(data()));
  query("#activeTitle").text(FeedPostRecord::replyText(data()));
}

}  // namespace qzv
