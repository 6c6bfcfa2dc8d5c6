/*
 * Edits the option list that it shares with the editor through options_, so an added or deleted
 * option is in the editor's list at once. The entry board hands a new option over through the
 * settings, where willAppear() picks it up. Leaving by commit() or by leftTouched() decides
 * whether the editor finds an "extraArray" archive.
 */
#include "market/WearsExtrasBoard_iPhone.h"

#include "common/PageLook.h"
#include "market/WearsAddExtrasBoard_iPhone.h"
#include "market/WearsAddExtrasCell_iPhone.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/list/ListView.h"

#include <algorithm>

namespace qzv {

WearsExtrasBoard_iPhone::WearsExtrasBoard_iPhone(Application& app) : Board(app) {
  declareClass(declaredClass);
  setTabbar(Tabbar::hidden);
  handle("commit", &WearsExtrasBoard_iPhone::commit);
  handle(WearsAddExtrasCell_iPhone::declaredClass, std::string(WearsAddExtrasCell_iPhone::DELEXTRAS),
         &WearsExtrasBoard_iPhone::deleteRow);
}

void WearsExtrasBoard_iPhone::createViews() {
  PageLook::apply(*this, "加价选项");
  showBarButton(BarSide::right, BarButton::picture("addraddtitle.png"));
  list_ = query("#extraslist").sharedAs<ListView>();
  if (!list_) return;
  list_->setLineCount(1);
  list_->setAnimationSeconds(0.25);
  list_->applyBaseInsets();
  // The rows are read from *options_ at each reload, so a change to the list shows only after
  // reloadData().
  list_->whileReloading([this](ListView& list) {
    list.setRows(WearsAddExtrasCell_iPhone::declaredClass, *options_, Size{list.bounds().width, rowHeight}, ListRule::acrossLines);
  });
}

void WearsExtrasBoard_iPhone::willAppear() {
  auto& settings = app().shared<SettingsStore>();
  if (settings.has("name") && settings.has("price"))
    options_->push_back({{"name", settings.text("name")}, {"price", settings.text("price")}});
  // The new option is already in *options_ here, so it reaches the editor even when there is no
  // list view.
  if (!list_) return;
  list_->reloadData();
  list_->scrollToTop(false);
}

void WearsExtrasBoard_iPhone::rightTouched() {
  if (stack()) stack()->push(Board::make<WearsAddExtrasBoard_iPhone>(app()), true);
}

void WearsExtrasBoard_iPhone::leftTouched() {
  // Removed before the base class leaves the board, so the archive is gone by the time the editor
  // shows again.
  app().shared<SettingsStore>().remove("extraArray");
  Board::leftTouched();
}

void WearsExtrasBoard_iPhone::commit(ViewSignal&) {
  auto& settings = app().shared<SettingsStore>();
  settings.remove("extraArray");
  settings.setArchive("extraArray", *options_);
  if (stack()) stack()->pop(true);
}

void WearsExtrasBoard_iPhone::deleteRow(ViewSignal& signal) {
  TemplateCell* row = signal.sourceCell();
  if (!row || !list_) return;
  // A copy, so the values compared stay fixed while remove_if moves the entries about.
  const Json option = row->data();
  auto same = [&option](const Json& other) {
    return textAt(other, "name") == textAt(option, "name") && textAt(other, "price") == textAt(option, "price");
  };
  // Matches by content, not position: with A at 5 twice and B at 5, deleting either A leaves only
  // B.
  options_->erase(std::remove_if(options_->begin(), options_->end(), same), options_->end());
  list_->reloadData();
}

}  // namespace qzv
