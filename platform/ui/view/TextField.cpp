/*
 * Reports the return key as a signal and leaves the text unchanged.
 */
#include "platform/ui/view/TextField.h"

namespace qzv {

TextField::TextField() { declareClass("TextField"); }

void TextField::returnPressed() { raise("RETURN"); }

}  // namespace qzv
