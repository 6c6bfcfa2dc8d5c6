/*
 * Builds the claim boards from an order number and returns them without pushing, so the caller
 * decides which stack they go on.
 */
#include "orders/ClaimOpenings.h"

#include "orders/ActivistComposerBoard.h"
#include "orders/ActivistDetailBoard_iPhone.h"

namespace qzv {

std::shared_ptr<Board> ClaimOpenings::composer(Application& app, const std::string& orderNum) {
  return ActivistComposerBoard::claim(app, orderNum);
}

std::shared_ptr<Board> ClaimOpenings::detailOfOrder(Application& app, const std::string& orderNum) {
  return Board::make<ActivistDetailBoard_iPhone>(app, "", orderNum);
}

}  // namespace qzv
