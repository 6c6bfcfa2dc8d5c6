// The pictures of the payment screens, for qzv-draw-images: the checkout's
// order-list bar button ("orderDetail", 45 × 13), and the sample server's
// pay-way icons (wallet, Alipay, WeChat Pay, 30 × 30). The drawing
// program's one thread.
#pragma once

#include "app/images/Picture.h"

namespace qzv::pictures {

// The bundled pictures named above.
Pictures paymentPictures();
// The pay-way icons the sample server hands out with its pay ways.
Pictures samplePayWayPictures();

}  // namespace qzv::pictures
