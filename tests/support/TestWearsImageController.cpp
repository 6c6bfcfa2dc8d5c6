#include "tests/support/TestWearsImageController.h"

#include "platform/api/ApiMessage.h"
#include "platform/api/BusinessParams.h"

#include <initializer_list>
#include <vector>

namespace qzv::test {

namespace {

ApiOperation::Collector itemFields(std::initializer_list<const char*> keys) {
  std::vector<const char*> fields(keys);
  return [fields](const ApiMessage& message, BusinessParams& params) {
    const Json* item = message.input("imageItem");
    for (const char* key : fields) params.add(key, item ? member(*item, key) : nullptr);
  };
}

std::vector<ApiOperation> pictureRows() {
  auto pid = [](const ApiMessage& message, BusinessParams& params) { params.add("pid", message.input("pid")); };
  return {{"getProductImage", "qzv.product.img.get", ApiVerb::get, std::nullopt, pid, {}},
          {"addProductImage", "qzv.product.img.add", ApiVerb::post, seconds(300), itemFields({"pid", "img"}), {}},
          {"editProductImage", "qzv.product.img.edit", ApiVerb::post, std::nullopt, itemFields({"pid", "imgid", "img"}), {}},
          {"exchangeProductImage", "qzv.product.img.change", ApiVerb::post, std::nullopt,
           itemFields({"pid", "oimgId", "nimgId"}), {}},
          {"delProductImage", "qzv.product.img.del", ApiVerb::post, std::nullopt, itemFields({"pid", "imgid"}), {}}};
}

}  // namespace

TestWearsImageController::TestWearsImageController(Application& app)
    : ApiController(app, "WearsImageController", pictureRows()) {}

}  // namespace qzv::test
