#include "orders/ClaimOpenings.h"

#include "common/PendingPageBoard.h"

namespace qzv {

std::shared_ptr<Board> ClaimOpenings::composer(Application& app, const std::string&) {
  return Board::make<PendingPageBoard>(app, "申请维权");
}

std::shared_ptr<Board> ClaimOpenings::detailOfOrder(Application& app, const std::string&) {
  return Board::make<PendingPageBoard>(app, "维权详情");
}

}  // namespace qzv
