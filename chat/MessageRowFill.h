// The two fills every row of the messages tab shares, on a cell whose
// template has "#title", "#detail" and "#unread":
//   badge: "#unread" shown with "unread_num" when that is 1 or more, else hidden;
//   latest text: an empty "detail" collapses "#detail" (style "height:0px")
//   and moves "#title" down ("margin-top:15px"); otherwise "#detail" shows it.
// Free functions; main-loop thread only.
#pragma once

#include "platform/core/Json.h"

namespace qzv {

class TemplateCell;

void applyUnreadBadge(TemplateCell& cell, const Json& data);
void applyLatestText(TemplateCell& cell, const Json& data);

}  // namespace qzv
