/*
 * The base class gets the row class, the handoff key and the signal to raise for a tapped group;
 * this class adds the count and the "more" element.
 */
#include "profiles/UserInfoCenterCell_iPhone.h"

#include "profiles/CustomUserGroupDetailCell_iPhone.h"
#include "profiles/RecordHandoff.h"

namespace qzv {

UserInfoCenterCell_iPhone::UserInfoCenterCell_iPhone(Application& app)
    : RecordStripCell(app, declaredClass,
                      {CustomUserGroupDetailCell_iPhone::declaredClass, std::string(RecordHandoff::groupDetail),
                       std::string(GROUPDETAIL)}) {
  handle(declaredClass, "groupMore", [this](ViewSignal&) { raise(std::string(ALLGROUP)); });
}

void UserInfoCenterCell_iPhone::dataDidChange() {
  const Json groups = data().is_array() ? data() : Json::array();
  query("#count").text(std::to_string(groups.size()));
  query("#groupMore").hide();
  showRecords(groups);
  // records() reflects the new groups only after showRecords(), so this test must come last.
  if (!records().empty()) query("#groupMore").show();
}

}  // namespace qzv
