/*
 * Finds and prepares the list of a social page's board and stops its loaders; a missing list is
 * tolerated throughout.
 */
#include "social/SocialList.h"

#include "platform/ui/board/Board.h"

namespace qzv {

// The cast also gives null when "#list" is another kind of view, so callers test the result.
std::shared_ptr<ListView> SocialList::make(Board& board, ListView::Hook rows) {
  View* found = board.query("#list").view();
  auto list = std::dynamic_pointer_cast<ListView>(found ? found->shared() : nullptr);
  if (!list) return nullptr;
  list->setLineCount(1);
  list->setAnimationSeconds(0.25);
  list->whileReloading(std::move(rows));
  return list;
}

void SocialList::noMore(ListView* list) {
  if (!list) return;
  list->endLoadingMore();
  list->showFooter(false);
}

void SocialList::endLoading(ListView* list) {
  if (list) list->endLoading();
}

}  // namespace qzv
