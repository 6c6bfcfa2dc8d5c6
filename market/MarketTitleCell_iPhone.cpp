/*
 * Draws the category tabs from itemArray_ and turns a tap into the stored selection. The bar and
 * its tabs share no pointer to the selected tab: choose writes "marketTitlePcid", reloads the row,
 * and each tab reads that setting again to show or hide its mark. The array comes from the archive
 * at load and is replaced when data arrives.
 */
#include "market/MarketTitleCell_iPhone.h"

#include "platform/store/SettingsStore.h"
#include "platform/ui/list/ListView.h"
#include "platform/ui/signal/ViewSignal.h"

#include <optional>

namespace qzv {

namespace {

constexpr Points tabHeight = 44;
// From four categories on, three and a half tabs show at once.
constexpr double tabsInView = 3.5;

}  // namespace

MarketTitleCell_iPhone::MarketTitleCell_iPhone(Application& app) : TemplateCell(app) {
  declareClass(declaredClass);
  handle(MarketTitleLabelCell_iPhone::declaredClass, "TAPPED", &MarketTitleCell_iPhone::choose);
}

void MarketTitleCell_iPhone::load() {
  ListView* list = tabs();
  if (!list) return;
  list->setAnimationSeconds(0.25);
  // The hook has to be in place before the archived categories trigger the first reload below. On
  // a bar 320 wide, three categories give tabs of about 106.7 and five give 320 / 3.5, about 91.4.
  list->whileReloading([this](ListView& row) {
    const std::size_t count = itemArray_.size();
    // The bar's own width: the row may not be laid out yet when the data comes.
    const Points width = bounds().width / (count < 4 ? static_cast<double>(count) : tabsInView);
    row.setRows(MarketTitleLabelCell_iPhone::declaredClass, itemArray_, Size{width, tabHeight});
  });
  if (auto archived = app().shared<SettingsStore>().archive("marketCataDetail"); archived && archived->is_array()) {
    itemArray_ = *archived;
    reloadTabs();
  }
}

void MarketTitleCell_iPhone::dataDidChange() {
  itemArray_ = data().is_array() ? data() : Json::array();
  // An empty or non-list value clears itemArray_ without a reload, so the tabs already drawn stay.
  if (!itemArray_.empty()) reloadTabs();
}

void MarketTitleCell_iPhone::reloadTabs() {
  if (ListView* list = tabs()) list->reloadData();
}

void MarketTitleCell_iPhone::choose(ViewSignal& signal) {
  TemplateCell* tab = signal.sourceCell();
  if (!tab || !tab->data().is_object()) return;
  // A copy, because the reload below may give the tab other data while the category is still in
  // use.
  const Json category = tab->data();
  auto valueAt = [&category](const char* key) -> std::optional<Json> {
    const Json* value = member(category, key);
    return value ? std::optional<Json>(*value) : std::nullopt;
  };
  auto& settings = app().shared<SettingsStore>();
  settings.set("marketTitlePcid", valueAt("cata_id"));
  settings.set("catagoryName", valueAt("cata_name"));
  settings.set("catagoryId", valueAt("cata_id"));
  // The settings must be written before this, or the tabs would draw their marks from the old
  // selection.
  reloadTabs();
  raise("titleSelect");
}

MarketTitleLabelCell_iPhone::MarketTitleLabelCell_iPhone(Application& app) : TemplateCell(app) {
  declareClass(declaredClass);
  setTappable(true);
}

void MarketTitleLabelCell_iPhone::dataDidChange() {
  if (!data().is_object()) return;
  query("#title").text(textAt(data(), "cata_name"));
  auto selected = app().shared<SettingsStore>().integer("marketTitlePcid");
  // A category without a readable "cata_id" never equals the selected number, so its mark stays
  // hidden.
  query("#imgActive").hidden(!selected || *selected != intAt(data(), "cata_id"));
}

}  // namespace qzv
