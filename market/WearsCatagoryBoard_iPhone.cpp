/*
 * Keeps the category list in itemArray_ and turns a tapped row into either an answer for the asker
 * or a new editor. load() binds the shared model that willAppear() uses without a check; the reply
 * fills itemArray_, and the list's reload callback makes the rows from it.
 */
#include "market/WearsCatagoryBoard_iPhone.h"

#include "common/PageLook.h"
#include "market/WearsAddBoard_iPhone.h"
#include "market/WearsCatagoryCell_iPhone.h"
#include "market/WearsController.h"
#include "market/WearsModel.h"
#include "platform/api/ApiReply.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/list/ListView.h"

namespace qzv {

WearsCatagoryBoard_iPhone::WearsCatagoryBoard_iPhone(Application& app) : Board(app) {
  declareClass(declaredClass);
  setTabbar(Tabbar::hidden);
  handle(WearsCatagoryCell_iPhone::declaredClass, "TAPPED", &WearsCatagoryBoard_iPhone::tapped);
  onReply(WearsController::getWearsCatagory, [this](const ApiReply& reply) {
    // Returning before itemArray_ is touched keeps the earlier rows after a refusal. info_ is null
    // while the views are gone; the new rows then wait in itemArray_.
    if (!reply.accepted()) return;
    itemArray_ = reply.list("productCataArray");
    if (info_) info_->reloadData();
  }, {.handlesRefusals = true});
}

void WearsCatagoryBoard_iPhone::load() {
  wearsModel_ = &bindShared<WearsModel>();
  auto& settings = app().shared<SettingsStore>();
  settings.remove("catagoryId");
  settings.remove("catagoryName");
}

void WearsCatagoryBoard_iPhone::createViews() {
  PageLook::apply(*this, "选择商品分类");
  info_ = query("#info").sharedAs<ListView>();
  if (!info_) return;
  info_->setLineCount(1);
  info_->setAnimationSeconds(0.25);
  info_->applyBaseInsets();
  info_->whileReloading([this](ListView& list) {
    list.setRows(WearsCatagoryCell_iPhone::declaredClass, itemArray_, Size{list.bounds().width, WearsCatagoryCell_iPhone::height});
  });
}

void WearsCatagoryBoard_iPhone::willAppear() {
  wearsModel_->getWearsCatagory({{"pcid", 0}, {"pid", 0}, {"eff", 1}}, this);
}

void WearsCatagoryBoard_iPhone::storeCategory(Application& app, const Json& category) {
  auto& settings = app.shared<SettingsStore>();
  const Json* id = member(category, "cata_id");
  // A missing id and a JSON null are treated alike: both are passed on as nullopt.
  settings.set("catagoryId", id && !id->is_null() ? std::optional<Json>(*id) : std::nullopt);
  settings.set("catagoryName", Json(textAt(category, "cata_name")));
}

void WearsCatagoryBoard_iPhone::tapped(ViewSignal& signal) {
  TemplateCell* row = signal.sourceCell();
  if (!row || !stack()) return;
  // A copy, so the category stays valid whatever the callback or the pop does to the row.
  const Json category = row->data();
  storeCategory(app(), category);
  if (redirectType_ == "selected") {
    if (picked_) picked_(category);
    stack()->pop(true);
    return;
  }
  // The options board leaves its committed list under this key; removing it first keeps those
  // options out of the new product.
  app().shared<SettingsStore>().remove("extraArray");
  stack()->push(Board::make<WearsAddBoard_iPhone>(app()), true);
}

}  // namespace qzv
