// A stand-in for the product picture API in tests: an ApiController under
// the class name WearsImageController whose five operations send the
// picture requests ("qzv.product.img.get" with "pid"; add, edit, change and
// del with the members of the input "imageItem") to the fake server, so
// that WearsImageModel can be tested before the real controller exists.
//
// Installed as the Application's shared instance by the test. Main-loop
// thread only.
#pragma once

#include "platform/api/ApiController.h"

namespace qzv::test {

class TestWearsImageController : public ApiController {
 public:
  explicit TestWearsImageController(Application& app);
};

}  // namespace qzv::test
