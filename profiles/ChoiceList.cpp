/*
 * Connects a template's list to a model's JSON: bind finds the list, sets its layout and installs
 * a callback that reads entries() anew on each reload and makes one cell per entry.
 */
#include "profiles/ChoiceList.h"

#include "platform/ui/board/Board.h"
#include "platform/ui/list/ListView.h"

namespace qzv {

std::shared_ptr<ListView> ChoiceList::bind(Board& board, const Shape& shape, std::function<const Json&()> entries) {
  View* found = board.query(shape.selector).view();
  auto list = std::dynamic_pointer_cast<ListView>(found ? found->shared() : nullptr);
  if (!list) return nullptr;
  list->setLineCount(shape.lines);
  list->setAnimationSeconds(0.25);
  list->setContentInset(shape.inset);
  list->whileReloading([cellClass = shape.cellClass, height = shape.cellHeight, entries = std::move(entries)](ListView& list) {
    const Json& all = entries();
    // Anything but an array counts as no entries, so the list is emptied.
    const std::size_t count = all.is_array() ? all.size() : 0;
    list.setTotal(count);
    for (std::size_t i = 0; i < count; ++i)
      list.setItem(i, {cellClass, all[i], {list.lineBreadth(), height}, ListRule::shortestLine, {}});
  });
  return list;
}

}  // namespace qzv
