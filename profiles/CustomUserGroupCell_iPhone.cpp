/*
 * Shows the groups strip from "groupItem": the count, the rows through showRecords and, when there
 * are any, "#groupMore".
 */
#include "profiles/CustomUserGroupCell_iPhone.h"

#include "profiles/CustomUserGroupDetailCell_iPhone.h"
#include "profiles/MemberRows.h"
#include "profiles/RecordHandoff.h"

namespace qzv {

CustomUserGroupCell_iPhone::CustomUserGroupCell_iPhone(Application& app)
    : RecordStripCell(app, declaredClass,
                      {CustomUserGroupDetailCell_iPhone::declaredClass, std::string(RecordHandoff::groupDetail),
                       std::string(GROUPDETAIL), MemberRows::stripRows}) {
  handle(declaredClass, "groupMore", [this](ViewSignal&) { raise(std::string(GROUPALL)); });
}

void CustomUserGroupCell_iPhone::dataDidChange() {
  // Hidden first, so that data without groups does not keep the element from an earlier fill.
  query("#groupMore").hide();
  if (data().is_null()) return;
  const Json* item = member(data(), "groupItem");
  const Json total = item ? *item : Json::object();
  query("#count").text(textAt(total, "max_num"));
  const Json* groups = member(total, "groups");
  showRecords(groups ? *groups : Json::array());
  if (records().empty()) return;
  // Arrives as the text "1" or "0"; a missing flag counts as another member's page and gives 42px.
  const bool isMe = intAt(data(), "isMe").value_or(0) == 1;
  query("#groupMore").style(isMe ? "bottom:10px" : "bottom:42px").show();
}

}  // namespace qzv
