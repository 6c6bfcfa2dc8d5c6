/*
 * Fills the row of recommended groups after layout rather than on a data change, reading the
 * record anew each time. The header picture is set first, then up to two recommendations, each
 * written to the elements whose names begin with its side.
 */
#include "market/MarketGroupCell_iPhone.h"

#include "market/CellPictures.h"
#include "platform/ui/signal/ViewSignal.h"

#include <string>

namespace qzv {

namespace {

// The "group_img_thum" of the group's first picture, or "".
std::string groupPicture(const Json& group) {
  const Json* pictures = member(group, "group_imgs");
  if (!pictures || !pictures->is_array() || pictures->empty()) return {};
  return textAt(pictures->front(), "group_img_thum");
}

}  // namespace

MarketGroupCell_iPhone::MarketGroupCell_iPhone(Application& app) : TemplateCell(app) {
  declareClass(declaredClass);
  handle("group", [this](ViewSignal&) { raise("GROUP"); });
  handle("leftButton", [this](ViewSignal&) { raise("LEFTGROUP"); });
  handle("rightButton", [this](ViewSignal&) { raise("RIGHTGROUP"); });
}

void MarketGroupCell_iPhone::layoutDidFinish() {
  query("#groupImage").imageUrl(textAt(data(), "pop_img"));
  const Json* recos = member(data(), "group_recos");
  if (!recos || !recos->is_array()) return;
  const char* sides[] = {"left", "right"};
  for (std::size_t i = 0; i < 2 && i < recos->size(); ++i) {
    // A recommendation may wrap its group in "user_group" or be the group itself; from here on
    // both are read the same way.
    const Json* found = member((*recos)[i], "user_group");
    const Json& group = found ? *found : (*recos)[i];
    // The side gives the element names: i = 1 leads to "#rightImage", "#rightName", "#rightDetail"
    // and "#rightMember".
    const std::string side = std::string("#") + sides[i];
    showPicture(query(side + "Image"), groupPicture(group));
    query(side + "Name").text(textAt(group, "group_name"));
    query(side + "Detail").text(textAt(group, "group_detail"));
    query(side + "Member").text(textAt(group, "user_num") + "/" + textAt(group, "max_num"));
  }
}

}  // namespace qzv
