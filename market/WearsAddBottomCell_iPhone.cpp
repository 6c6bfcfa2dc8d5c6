/*
 * Ties four inputs to their tags, settings and product keys through the one fields table, which
 * load() uses to tag them and dataDidChange() to fill them, so a further input needs a table entry
 * and its element.
 */
#include "market/WearsAddBottomCell_iPhone.h"

#include "platform/store/SettingsStore.h"

namespace qzv {

WearsAddBottomCell_iPhone::WearsAddBottomCell_iPhone(Application& app) : TemplateCell(app) {
  declareClass(declaredClass);
  handle("catagory", [this](ViewSignal&) { raise(std::string(CATAGORY)); });
}

const WearsAddBottomCell_iPhone::Field* WearsAddBottomCell_iPhone::fieldOf(int tag) {
  for (const Field& field : fields)
    if (field.tag == tag) return &field;
  return nullptr;
}

void WearsAddBottomCell_iPhone::load() {
  for (const Field& field : fields)
    if (View* input = query(field.element).view()) input->setTag(field.tag);
}

void WearsAddBottomCell_iPhone::dataDidChange() {
  query("#nick").text(textAt(data(), "cata_name"));
  const Json* product = member(data(), "fields");
  if (!product) return;
  auto& settings = app().shared<SettingsStore>();
  // A setting that exists but is empty still wins, so a text the user deleted does not come back.
  for (const Field& field : fields)
    query(field.element).text(settings.has(field.setting) ? settings.text(field.setting) : textAt(*product, field.productKey));
}

}  // namespace qzv
