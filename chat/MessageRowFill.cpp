/*
 * Fills the parts that summary and conversation rows share, the unread badge and the latest text,
 * from values NoticeSummary reads out of the row's data.
 */
#include "chat/MessageRowFill.h"

#include "chat/NoticeSummary.h"
#include "platform/ui/cell/TemplateCell.h"

#include <string>

namespace qzv {

void applyUnreadBadge(TemplateCell& cell, const Json& data) {
  const long long unread = NoticeSummary::unreadNum(data);
  cell.query("#unread").hidden(unread < 1);
  if (unread >= 1) cell.query("#unread").text(std::to_string(unread));
}

void applyLatestText(TemplateCell& cell, const Json& data) {
  const std::string detail = NoticeSummary::detail(data);
  // A cell filled before may still carry the collapsed layout of an empty detail, so both styles
  // are restored before either case is applied.
  cell.query("#detail").restoreStyle();
  cell.query("#title").restoreStyle();
  if (detail.empty()) {
    cell.query("#detail").text("").style("height:0px");
    cell.query("#title").style("margin-top:15px");
  } else {
    cell.query("#detail").text(detail);
  }
}

}  // namespace qzv
