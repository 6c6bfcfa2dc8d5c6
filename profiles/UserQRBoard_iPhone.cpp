/*
 * Looks for the card file each time the page is about to appear and either shows it or hides the
 * image.
 */
#include "profiles/UserQRBoard_iPhone.h"

#include "common/PageLook.h"
#include "profiles/MemberQrCard.h"

#include <filesystem>

namespace qzv {

UserQRBoard_iPhone::UserQRBoard_iPhone(Application& app) : Board(app) { declareClass(declaredClass); }

void UserQRBoard_iPhone::createViews() { PageLook::apply(*this, "二维码"); }

void UserQRBoard_iPhone::willAppear() {
  const auto card = MemberQrCard::path(app());
  std::error_code error;
  // With the error code argument, a failed check returns false instead of throwing, so it counts
  // as no card.
  if (std::filesystem::exists(card, error))
    query("#userQR").imageFile(card.string()).show();
  else
    query("#userQR").hide();
}

}  // namespace qzv
