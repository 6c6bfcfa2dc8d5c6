/*
 * Checks the shared tip's owner and kind before replacing it or taking it down.
 */
#include "payment/LoadingTip.h"

#include "platform/core/Application.h"
#include "platform/ui/board/ViewController.h"
#include "platform/ui/tips/ToastCenter.h"

namespace qzv {

namespace {

// Both must match, so another controller's message does not hold back the loading tip, and another
// controller's loading tip is not dismissed.
bool shows(ToastCenter& tips, const ViewController& owner, TipKind kind) {
  return tips.owner() == &owner && tips.kind() == kind;
}

}  // namespace

void LoadingTip::showUnlessMessage(ViewController& owner) {
  auto& tips = owner.app().shared<ToastCenter>();
  if (!shows(tips, owner, TipKind::message)) tips.showLoading(owner);
}

void LoadingTip::dismiss(ViewController& owner) {
  auto& tips = owner.app().shared<ToastCenter>();
  if (shows(tips, owner, TipKind::loading)) tips.dismiss(owner);
}

}  // namespace qzv
