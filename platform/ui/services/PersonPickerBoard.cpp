/*
 * Lists contacts in rows and answers with the position of the one tapped. Each row carries its
 * index in its cell data; the tap signal brings that cell back, and the handler reads the index
 * from it and calls finish(). Cancelling, or going unanswered, gives nullopt instead.
 */
#include "platform/ui/services/PersonPickerBoard.h"

#include "platform/core/Application.h"
#include "platform/ui/cell/CellClasses.h"
#include "platform/ui/list/ListView.h"
#include "platform/ui/services/PersonPickerCell.h"

namespace qzv {

PersonPickerBoard::PersonPickerBoard(Application& app, std::vector<Contact> people,
                                     std::function<void(std::optional<std::size_t>)> decide)
    : ServicePage(app), people_(std::move(people)), decide_(std::move(decide)) {
  declareClass("PersonPickerBoard");
  CellClasses& cells = app.shared<CellClasses>();
  // The list names its cells by class, so the class is registered here, before createViews() sets
  // up the list.
  cells.addOnce<PersonPickerCell>();
  setFallback([decide = decide_] { decide(std::nullopt); });

  // A tap counts only if its cell has an index inside people_; a missing, negative or too large
  // one is ignored, so decide never gets an invalid position.
  handle(PersonPickerCell::declaredClass, "TAPPED", [this](ViewSignal& signal) {
    if (TemplateCell* cell = signal.sourceCell())
      if (std::optional<long long> index = intAt(cell->data(), "index");
          index && *index >= 0 && static_cast<std::size_t>(*index) < people_.size())
        finish(static_cast<std::size_t>(*index));
  });
}

void PersonPickerBoard::createViews() {
  setTitle("联系人");
  showNavigationBar();
  showBarButton(BarSide::left, BarButton::text("取消"));
  auto* list = query("#people").as<ListView>();
  // Without a list in the layout the page shows no people but can still be cancelled.
  if (!list) return;
  list->applyBaseInsets();
  list->whileReloading([this](ListView& l) {
    l.setTotal(people_.size());
    for (std::size_t i = 0; i < people_.size(); ++i) {
      // The index sent along refers to people_, which stays unchanged after construction, so it
      // also fits the vector the caller passed.
      const Contact& person = people_[i];
      l.setItem(i, {"PersonPickerCell",
                    Json{{"name", person.name},
                         {"phone", person.phoneNumbers.empty() ? "" : person.phoneNumbers.front()},
                         {"index", i}},
                    {l.lineBreadth(), rowHeight},
                    ListRule::shortestLine,
                    {}});
    }
  });
}

void PersonPickerBoard::leftTouched() { finish(std::nullopt); }

void PersonPickerBoard::finish(std::optional<std::size_t> index) {
  answer([decide = decide_, index] { decide(index); });
}

}  // namespace qzv
