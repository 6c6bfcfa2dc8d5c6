/*
 * Builds the two search views and hands them to the board, returning shared pointers to both.
 */
#include "market/ProductListSearchViews.h"

#include "platform/ui/board/Board.h"

namespace qzv {

ProductListSearchViews ProductListSearchViews::install(Board& board) {
  // The size is read once, so the board's view must have its final bounds before this call.
  const Rect whole = board.view()->bounds();
  ProductListSearchViews views;
  views.background = TemplateCell::make<B1_ProductListSearchBackgroundCell_iPhone>(board.app());
  views.background->setFrame({0, 0, whole.width, whole.height});
  board.view()->addSubview(views.background);
  views.bar = TemplateCell::make<B1_ProductListSearchBarCell_iPhone>(board.app());
  views.bar->setFrame({0, 0, whole.width, barHeight});
  board.setTitleView(views.bar);
  return views;
}

}  // namespace qzv
