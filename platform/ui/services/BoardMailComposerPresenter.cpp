/*
 * Wraps the draft and the decision callback in a new composer board and presents it as a page.
 */
#include "platform/ui/services/BoardMailComposerPresenter.h"

#include "platform/ui/services/MailComposerBoard.h"

namespace qzv {

void BoardMailComposerPresenter::present(const MailDraft& draft, std::function<void(MailChoice, MailDraft)> decide) {
  ServicePage::present(app_, Board::make<MailComposerBoard>(app_, draft, std::move(decide)));
}

}  // namespace qzv
