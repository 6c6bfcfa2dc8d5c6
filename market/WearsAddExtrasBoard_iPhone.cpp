/*
 * Passes one name and price pair to the board below through the settings store and not a callback,
 * so both values have to be written before the pop.
 */
#include "market/WearsAddExtrasBoard_iPhone.h"

#include "common/PageLook.h"
#include "market/WearsEditorCheck.h"
#include "platform/core/Utf16.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/tips/ToastCenter.h"

namespace qzv {

WearsAddExtrasBoard_iPhone::WearsAddExtrasBoard_iPhone(Application& app) : Board(app) {
  declareClass(declaredClass);
  setTabbar(Tabbar::hidden);
  handle("commit", &WearsAddExtrasBoard_iPhone::commit);
}

void WearsAddExtrasBoard_iPhone::createViews() { PageLook::apply(*this, "添加加价选项"); }

void WearsAddExtrasBoard_iPhone::leftTouched() {
  auto& settings = app().shared<SettingsStore>();
  // Cleared before the base class handles the button, so no pair is waiting when the board below
  // shows.
  settings.remove("name");
  settings.remove("price");
  Board::leftTouched();
}

void WearsAddExtrasBoard_iPhone::commit(ViewSignal&) {
  const std::string name = trimWhitespace(query("#extrasname").text());
  const std::string price = trimWhitespace(query("#extrasprice").text());
  // Works on the trimmed texts, so a name of spaces counts as empty. A failure leaves the board
  // open with its inputs.
  if (auto failure = WearsEditorCheck::optionFailure(name, price))
    return app().shared<ToastCenter>().showMessage(*this, std::string(*failure));
  auto& settings = app().shared<SettingsStore>();
  settings.set("name", Json(name));
  settings.set("price", Json(price));
  if (stack()) stack()->pop(true);
}

}  // namespace qzv
