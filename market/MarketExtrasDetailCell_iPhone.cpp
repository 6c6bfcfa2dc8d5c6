/*
 * Draws one add-on option and marks it when its id equals the stored choice. It only reads that
 * setting: a tap is raised as "SELECT", and the mark changes when the data is applied again.
 */
#include "market/MarketExtrasDetailCell_iPhone.h"

#include "platform/store/SettingsStore.h"
#include "platform/ui/signal/ViewSignal.h"

namespace qzv {

MarketExtrasDetailCell_iPhone::MarketExtrasDetailCell_iPhone(Application& app) : TemplateCell(app) {
  declareClass(declaredClass);
  handle("select", [this](ViewSignal&) { raise("SELECT"); });
}

void MarketExtrasDetailCell_iPhone::dataDidChange() {
  // Set before the data check, so a row left without data loses an earlier chosen mark too.
  query("#select").style("image:url(list_icon_3.png)");
  if (!data().is_object()) return;
  const long long chosen = app().shared<SettingsStore>().integer("selectextraid").value_or(0);
  // Buying hands over no option below 1, so none of those shows as chosen.
  if (chosen >= 1 && intAt(data(), "extra_id").value_or(0) == chosen) query("#select").style("image:url(list_icon_2.png)");
  query("#name").text(textAt(data(), "extra_name"));
  query("#price").text("+¥" + textAt(data(), "extra_price"));
}

}  // namespace qzv
