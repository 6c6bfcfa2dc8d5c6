/*
 * Builds a share board and presents it; a missing root screen is answered at once with nullopt.
 */
#include "platform/ui/services/BoardShareSheetPresenter.h"

#include "platform/ui/services/ShareSheetBoard.h"

namespace qzv {

void BoardShareSheetPresenter::present(const ShareSheet& sheet, std::function<void(std::optional<ShareTarget>)> decide) {
  ServicePage::present(app_, Board::make<ShareSheetBoard>(app_, sheet, std::move(decide)));
}

}  // namespace qzv
