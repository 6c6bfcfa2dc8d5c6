// The product picture area of the server API: a product's photo list, and
// adding, replacing, swapping and deleting one of its photos. Each
// operation is one row over the shared request mechanism of ApiController;
// WearsImageModel names the operations and sends their messages.
//
// Inputs: getProductImage "pid"; the others "imageItem", whose members
// travel in the row's order: add "pid", "img" (a JPEG in Base64, waiting
// 300 seconds for the answer); edit "pid", "img", "imgid"; change "pid",
// "nimgId" (the photo on the drop slot), "oimgId" (the dragged one); del
// "pid", "imgid".
//
// One per Application (app.shared<WearsImageController>()), made at launch.
// Main-loop thread only.
#pragma once

#include "platform/api/ApiController.h"

#include <string_view>

namespace qzv {

class WearsImageController : public ApiController {
 public:
  // How long an added photo waits for its answer.
  static constexpr Duration addTimeout = seconds(300);

  explicit WearsImageController(Application& app);
};

}  // namespace qzv
