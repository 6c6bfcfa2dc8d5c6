// A list board and a counted cell for the list tests: the board fills its
// template's "#list" from `items` in the reload hook (and runs `setUp` on
// the list when it creates its views); each CountedCell
// shows its data's "name", raises "act" as its own "ACT" and counts, in a
// tally shared with the test, how many cells were made and are alive.
#pragma once

#include "platform/core/Application.h"
#include "platform/ui/board/Board.h"
#include "platform/ui/cell/CellClasses.h"
#include "platform/ui/list/ListView.h"

#include <memory>
#include <vector>

namespace qzv::test {

struct CellTally {
  int made = 0;
  int alive = 0;
};

class CountedCell : public TemplateCell {
 public:
  CountedCell(Application& app, std::shared_ptr<CellTally> tally) : TemplateCell(app), tally_(std::move(tally)) {
    declareClass("CountedCell_iPhone");
    ++tally_->made;
    ++tally_->alive;
    handle("CountedCell_iPhone", "act", [this](ViewSignal&) { raise("ACT", data()); });
  }
  ~CountedCell() override { --tally_->alive; }

  // Adds the class to `app`'s cell classes, counting into `tally`.
  static void addTo(Application& app, std::shared_ptr<CellTally> tally) {
    app.shared<CellClasses>().add("CountedCell_iPhone", [tally](Application& a) -> std::shared_ptr<TemplateCell> {
      return TemplateCell::make<CountedCell>(a, tally);
    });
  }

 protected:
  void dataDidChange() override { query("#name").text(textAt(data(), "name")); }

 private:
  std::shared_ptr<CellTally> tally_;
};

class ListBoard : public Board {
 public:
  explicit ListBoard(Application& app) : Board(app) {
    declareClass("ListBoard_iPhone");
    handle(std::string(CREATE_VIEWS), [this](ViewSignal&) {
      list = query("#list").as<ListView>();
      list->whileReloading([this](ListView& l) {
        l.setTotal(items.size());
        for (std::size_t i = 0; i < items.size(); ++i) l.setItem(i, items[i]);
        ++reloads;
      });
      if (setUp) setUp(*list);
    });
  }

  using Board::handle;
  // Runs at "CREATE_VIEWS" after the list got its reload hook.
  std::function<void(ListView&)> setUp;
  ListView* list = nullptr;
  std::vector<ListItem> items;
  int reloads = 0;
};

// `count` counted items of `size` named "0", "1", ...
inline std::vector<ListItem> countedItems(std::size_t count, Size size, ListRule rule = ListRule::shortestLine) {
  std::vector<ListItem> items;
  items.reserve(count);
  for (std::size_t i = 0; i < count; ++i)
    items.push_back({"CountedCell_iPhone", Json{{"name", std::to_string(i)}}, size, rule, {}});
  return items;
}

}  // namespace qzv::test
