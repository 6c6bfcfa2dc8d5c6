/*
 * Registers a board-based presenter for each phone service under its interface type, so callers
 * can ask for the interface without knowing the board classes.
 */
#include "platform/ui/services/ServicePages.h"

#include "platform/core/Application.h"
#include "platform/ui/services/BoardMailComposerPresenter.h"
#include "platform/ui/services/BoardMoviePlayerPresenter.h"
#include "platform/ui/services/BoardPaymentPagePresenter.h"
#include "platform/ui/services/BoardPersonPickerPresenter.h"
#include "platform/ui/services/BoardPhotoPickerPresenter.h"
#include "platform/ui/services/BoardShareSheetPresenter.h"

namespace qzv {

void installServicePages(Application& app) {
  // The presenters are built on a reference to app, and this one stores it, so app must outlive
  // any use of them.
  app.install<PaymentPagePresenter>(std::make_shared<BoardPaymentPagePresenter>(app));
  app.install<ShareSheetPresenter>(std::make_shared<BoardShareSheetPresenter>(app));
  app.install<PhotoPickerPresenter>(std::make_shared<BoardPhotoPickerPresenter>(app));
  app.install<PersonPickerPresenter>(std::make_shared<BoardPersonPickerPresenter>(app));
  app.install<MailComposerPresenter>(std::make_shared<BoardMailComposerPresenter>(app));
  app.install<MoviePlayerPresenter>(std::make_shared<BoardMoviePlayerPresenter>(app));
}

}  // namespace qzv
