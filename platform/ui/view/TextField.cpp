#include "platform/ui/view/TextField.h"

namespace qzv {

TextField::TextField() { declareClass("TextField"); }

void TextField::insertReturn() { raise("RETURN"); }

}  // namespace qzv
