/*
 * Gives each opener a default: the sign-in shows the root board's login view, and the others push
 * a titled placeholder page, ignoring any value passed. A caller on no stack gets no placeholder.
 */
#include "market/MarketOpeners.h"

#include "market/MarketPendingBoard.h"
#include "platform/ui/board/Board.h"
#include "platform/ui/board/BoardStack.h"
#include "shell/AppBoard_iPhone.h"

#include <string>

namespace qzv {

namespace {

void pushPending(Board& from, std::string title) {
  if (BoardStack* stack = from.stack()) stack->push(Board::make<MarketPendingBoard>(from.app(), std::move(title)), true);
}

// The lambda keeps only the pointer, so the title must outlive the opener, as a string literal
// does; each call makes a new std::string from it.
MarketOpeners::OpenWith pendingWith(const char* title) {
  return [title](Board& from, const Json&) { pushPending(from, title); };
}

MarketOpeners::Open pending(const char* title) {
  return [title](Board& from) { pushPending(from, title); };
}

}  // namespace

MarketOpeners::MarketOpeners(Application&)
    : productDetail(pendingWith("商品详情")),
      sellerProducts(pendingWith("商品列表")),
      memberPage(pendingWith("个人主页")),
      groupDetail(pendingWith("群组详情")),
      groupList(pending("全部群组")),
      marketFilter(pending("筛选")),
      categoryPicker(pending("选择分类")),
      signIn([](Board& from) { AppBoard_iPhone::sharedInstance(from.app()).showLoginView(); }) {}

}  // namespace qzv
