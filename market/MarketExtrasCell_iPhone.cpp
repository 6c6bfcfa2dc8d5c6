/*
 * Holds the product's add-on options and keeps the single choice in a setting that the option rows
 * read too. A tap travels from a row's "SELECT" to choose(), which changes the setting and reloads
 * the list so that the marks follow the new choice.
 */
#include "market/MarketExtrasCell_iPhone.h"

#include "market/MarketExtrasDetailCell_iPhone.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/signal/ViewSignal.h"

namespace qzv {

MarketExtrasCell_iPhone::MarketExtrasCell_iPhone(Application& app) : TemplateCell(app) {
  declareClass(declaredClass);
  handle(MarketExtrasDetailCell_iPhone::declaredClass, "SELECT", &MarketExtrasCell_iPhone::choose);
}

void MarketExtrasCell_iPhone::load() {
  ListView* list = extrasList();
  if (!list) return;
  list->setLineCount(1);
  list->setAnimationSeconds(0.25);
  list->setScrollEnabled(false);
  // Reads extrasArray_ at each reload, so dataDidChange() has to fill it before calling
  // reloadData().
  list->whileReloading([this](ListView& options) {
    options.setRows(MarketExtrasDetailCell_iPhone::declaredClass, extrasArray_, Size{options.bounds().width, optionHeight});
  });
}

void MarketExtrasCell_iPhone::dataDidChange() {
  extrasArray_ = data().is_array() ? data() : Json::array();
  if (!extrasArray_.empty())
    if (ListView* list = extrasList()) list->reloadData();
}

void MarketExtrasCell_iPhone::choose(ViewSignal& signal) {
  TemplateCell* row = signal.sourceCell();
  if (!row) return;
  auto& settings = app().shared<SettingsStore>();
  const Json* id = member(row->data(), "extra_id");
  const long long chosen = settings.integer("selectextraid").value_or(0);
  // An absent or unreadable id counts as 0, just as an absent setting does.
  const long long tapped = id ? asInt(*id).value_or(0) : 0;
  // With 7 stored, tapping option 7 removes the setting, while tapping option 9 stores 9 in its
  // place.
  if (chosen == tapped)
    settings.remove("selectextraid");
  else
    settings.set("selectextraid", id ? std::optional<Json>(*id) : std::nullopt);
  if (ListView* list = extrasList()) list->reloadData();
}

}  // namespace qzv
