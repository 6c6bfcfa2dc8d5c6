/*
 * Builds the controller from a table of operations, each tying a WearsImageModel operation name to
 * a server method and to the way its parameters are gathered. The get row takes its field straight
 * from the message input, while the four post rows use collectors that pick named members out of
 * "imageItem".
 */
#include "tests/support/TestWearsImageController.h"

#include "market/WearsImageModel.h"
#include "platform/api/ApiMessage.h"
#include "platform/api/BusinessParams.h"

#include <initializer_list>
#include <vector>

namespace qzv::test {

namespace {

// Makes a collector that adds the given members of "imageItem" in the order listed. Without an
// "imageItem" each key is still passed to add, with a null value.
ApiOperation::Collector itemFields(std::initializer_list<const char*> keys) {
  // Copied into a vector because the array behind an initializer_list does not live as long as the
  // returned lambda. The pointers themselves stay good as long as the keys are string literals.
  std::vector<const char*> fields(keys);
  return [fields](const ApiMessage& message, BusinessParams& params) {
    const Json* item = message.input("imageItem");
    for (const char* key : fields) params.add(key, item ? member(*item, key) : nullptr);
  };
}

std::vector<ApiOperation> pictureRows() {
  using M = WearsImageModel;
  using Op = ApiOperation;
  // Only the add row sets a time limit of its own, 300 seconds or five minutes.
  return {Op::get(M::getProductImageOperation, "qzv.product.img.get", {fromInput("pid", "pid")}),
          Op::post(M::addProductImageOperation, "qzv.product.img.add").withCollector(itemFields({"pid", "img"})).withTimeout(seconds(300)),
          Op::post(M::editProductImageOperation, "qzv.product.img.edit").withCollector(itemFields({"pid", "imgid", "img"})),
          Op::post(M::exchangeProductImageOperation, "qzv.product.img.change")
              .withCollector(itemFields({"pid", "oimgId", "nimgId"})),
          Op::post(M::delProductImageOperation, "qzv.product.img.del").withCollector(itemFields({"pid", "imgid"}))};
}

}  // namespace

TestWearsImageController::TestWearsImageController(Application& app)
    : ApiController(app, "WearsImageController", pictureRows()) {}

}  // namespace qzv::test
