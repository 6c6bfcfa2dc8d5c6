/*
 * Opens a page per movie player and remembers it weakly, so that the player alone is enough to
 * close it later.
 */
#include "platform/ui/services/BoardMoviePlayerPresenter.h"

#include "platform/ui/services/MoviePlayerBoard.h"

namespace qzv {

bool BoardMoviePlayerPresenter::present(std::shared_ptr<MoviePlayer> player) {
  if (!player) return false;
  std::erase_if(pages_, [](const std::weak_ptr<MoviePlayerBoard>& page) { return page.expired(); });
  auto page = Board::make<MoviePlayerBoard>(app_, std::move(player));
  if (!ServicePage::present(app_, page)) return false;
  // Recorded only once presenting has succeeded.
  pages_.push_back(page);
  return true;
}

void BoardMoviePlayerPresenter::dismiss(const MoviePlayer& player) {
  // Players are compared by address, not by content.
  for (const std::weak_ptr<MoviePlayerBoard>& weak : pages_)
    if (auto page = weak.lock(); page && &page->player() == &player) page->close();
}

}  // namespace qzv
