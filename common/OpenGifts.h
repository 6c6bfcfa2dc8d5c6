// Opening contract: the member's received and sent gifts ("我的礼物"), owned by
// payment; the caller pushes it on its stack. A titled placeholder stands in
// until it is built.
#pragma once

namespace qzv {

struct OpenGifts {};

}  // namespace qzv
