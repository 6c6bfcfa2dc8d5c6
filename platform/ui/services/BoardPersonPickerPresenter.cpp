/*
 * Shows contacts on a modal board that keeps its own copy; with no root screen, decide gets
 * nullopt before present() returns.
 */
#include "platform/ui/services/BoardPersonPickerPresenter.h"

#include "platform/ui/services/PersonPickerBoard.h"

namespace qzv {

void BoardPersonPickerPresenter::present(const std::vector<Contact>& people,
                                         std::function<void(std::optional<std::size_t>)> decide) {
  ServicePage::present(app_, Board::make<PersonPickerBoard>(app_, people, std::move(decide)));
}

}  // namespace qzv
