/*
 * Shows the calling codes and stores the chosen one in the settings. Each appearance requests the
 * codes through PrefixModel, the reply reloads the list, and the list's reload callback takes the
 * current feedArray() from the model. A signal from the cell reaches choose(), which writes the
 * settings and pops the board.
 */
#include "accounts/PrefixBoard_iPhone.h"

#include "accounts/PrefixCell_iPhone.h"
#include "accounts/PrefixModel.h"
#include "common/PageLook.h"
#include "accounts/UserController.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/cell/CellClasses.h"
#include "platform/ui/list/ListView.h"

namespace qzv {

namespace {

// The member `key` of a choice; null when it lacks one.
Json valueOrNull(const Json& choice, std::string_view key) {
  const Json* value = member(choice, key);
  return value ? *value : Json();
}

}  // namespace

PrefixBoard_iPhone::PrefixBoard_iPhone(Application& app) : Board(app) {
  declareClass(declaredClass);
  handle(PrefixCell_iPhone::declaredClass, "PrefixCell_iPhone", &PrefixBoard_iPhone::choose);
  // The list shows whatever the reply brought, refused or not.
  onReply(
      UserController::getPrefix,
      [this](const ApiReply&) {
        // The list is null before createViews() and after deleteViews(), and a reply may arrive at
        // such a time.
        if (prefixList_) prefixList_->reloadData();
      },
      {.handlesRefusals = true});
}

void PrefixBoard_iPhone::willAppear() {
  prefixModel_->reload(this);
  showLoading();
}

void PrefixBoard_iPhone::deleteViews() { prefixList_.reset(); }

void PrefixBoard_iPhone::load() {
  auto& cells = app().shared<CellClasses>();
  cells.addOnce<PrefixCell_iPhone>();
  prefixModel_ = &bindShared<PrefixModel>();
}

void PrefixBoard_iPhone::createViews() {
  PageLook::apply(*this, "国家区号");
  prefixList_ = query("#prefixList").sharedAs<ListView>();
  // Without the list view the page keeps just its title; the reply handler tests for the same
  // null.
  if (!prefixList_) return;
  prefixList_->setLineCount(1);
  prefixList_->setAnimationSeconds(0.25);
  prefixList_->applyBaseInsets();
  prefixList_->whileReloading([this](ListView& list) {
    Size whole = list.bounds().size();
    // The list holds a single item as large as its own bounds, and that one cell receives the
    // whole array: 200 codes still make a total of 1.
    list.setTotal(1);
    list.setItem(0, {PrefixCell_iPhone::declaredClass,
                     prefixModel_ ? prefixModel_->feedArray() : Json::array(),
                     whole,
                     ListRule::shortestLine,
                     {}});
  });
  // Fills the list at once with what the model already holds, before the reply to this
  // appearance's request.
  prefixList_->reloadData();
}

void PrefixBoard_iPhone::choose(ViewSignal& signal) {
  const Json* choice = signal.objectJson();
  // A signal without a JSON object changes no setting and leaves the board open.
  if (!choice) return;
  auto& settings = app().shared<SettingsStore>();
  // Both settings are written for every choice, with null for a missing key, so a title from an
  // earlier choice can't stay beside a new code. They are set before the pop, so the board that
  // comes back into view can read them.
  settings.set("regPid", valueOrNull(*choice, "preId"));
  settings.set("countryTitle", valueOrNull(*choice, "title"));
  stack()->pop(true);
}

}  // namespace qzv
