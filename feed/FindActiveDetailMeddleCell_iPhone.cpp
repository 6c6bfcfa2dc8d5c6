/*
 * Draws two tabs whose chosen state lives in the shared settings, not in the cell. A tap stores
 * the choice, restyles the tabs and then signals the board, which loads the matching records.
 */
#include "feed/FindActiveDetailMeddleCell_iPhone.h"

#include "platform/store/SettingsStore.h"
#include "platform/ui/signal/ViewSignal.h"

namespace qzv {

namespace {

constexpr const char* chosen = "background-color:#c864f0;color:#fff";
constexpr const char* plain = "background-color:#fff;color:#000";

}  // namespace

FindActiveDetailMeddleCell_iPhone::FindActiveDetailMeddleCell_iPhone(Application& app) : TemplateCell(app) {
  declareClass(declaredClass);
  handle(declaredClass, "replay", [this](ViewSignal&) { choose("replay", "GETREPLY"); });
  handle(declaredClass, "good", [this](ViewSignal&) { choose("good", "GETGOODS"); });
}

void FindActiveDetailMeddleCell_iPhone::dataDidChange() {
  query("#replay").text("评论（" + std::to_string(intAt(data(), "reply_nums").value_or(0)) + "）");
  query("#good").text("点赞（" + std::to_string(intAt(data(), "goods_nums").value_or(0)) + "）");
  styleTabs();
}

void FindActiveDetailMeddleCell_iPhone::styleTabs() {
  // Every value other than "replay", a missing one included, makes the likes tab look chosen.
  const bool replies = app().shared<SettingsStore>().text(typeSetting) == "replay";
  query("#replay").style(replies ? chosen : plain);
  query("#good").style(replies ? plain : chosen);
}

void FindActiveDetailMeddleCell_iPhone::choose(const char* type, const char* raised) {
  // The setting has to be written first, because styleTabs() reads it back. The signal goes out
  // last, when the tabs already look right.
  app().shared<SettingsStore>().set(typeSetting, Json(type));
  styleTabs();
  raise(raised, data());
}

}  // namespace qzv
