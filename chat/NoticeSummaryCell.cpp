#include "chat/NoticeSummaryCell.h"

#include "chat/MessageRowFill.h"
#include "platform/ui/signal/ViewSignal.h"

namespace qzv {

NoticeSummaryCell::NoticeSummaryCell(Application& app, std::string tapSignal) : TemplateCell(app) {
  declareClass(declaredClass);
  setTappable(true);
  handle("TAPPED", [this, tapSignal](ViewSignal&) { raise(tapSignal, data()); });
}

void NoticeSummaryCell::dataDidChange() {
  query("#unread").hide();
  if (!data().is_object()) return;
  applyUnreadBadge(*this, data());
  applyLatestText(*this, data());
}

}  // namespace qzv
