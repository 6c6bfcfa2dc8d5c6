/*
 * Hands a picker page to a modal board; with no root screen, decide gets nullopt immediately.
 */
#include "platform/ui/services/BoardPhotoPickerPresenter.h"

#include "platform/ui/services/PhotoPickerBoard.h"

namespace qzv {

void BoardPhotoPickerPresenter::present(const PickerPage& page, PickerDecision decide) {
  ServicePage::present(app_, Board::make<PhotoPickerBoard>(app_, page, std::move(decide)));
}

}  // namespace qzv
