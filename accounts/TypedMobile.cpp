/*
 * Reads the phone field once and judges that copy, showing a tip when it fails.
 */
#include "accounts/TypedMobile.h"

#include "platform/core/TextPattern.h"
#include "platform/core/Utf16.h"
#include "platform/ui/board/Board.h"
#include "platform/ui/tips/ToastCenter.h"

namespace qzv {

// The number is a snapshot: later typing changes neither the check nor what is sent.
TypedMobile::TypedMobile(Board& board) : board_(board), number_(trimWhitespace(board.query("#phoneName").text())) {}

bool TypedMobile::isMainlandMobile(std::string_view number) { return TextPattern::isMainlandMobile(number); }

bool TypedMobile::acceptable(std::string_view emptyTip, bool checkFormat) const {
  auto& tips = board_.app().shared<ToastCenter>();
  // Emptiness is tested first so that it gets the caller's own tip, and it is refused even when
  // checkFormat is false.
  if (number_.empty()) {
    tips.showMessage(board_, std::string(emptyTip));
    return false;
  }
  if (checkFormat && !isMainlandMobile(number_)) {
    tips.showMessage(board_, std::string(badFormatTip));
    return false;
  }
  return true;
}

}  // namespace qzv
