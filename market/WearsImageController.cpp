/*
 * Builds the request table of the product picture operations and hands it to ApiController at
 * construction. Reading a list takes the plain input "pid"; the other rows use a collector that
 * flattens the "imageItem" object into single parameters. Only the add row sets its own timeout.
 */
#include "market/WearsImageController.h"

#include "market/WearsImageModel.h"
#include "platform/api/ApiMessage.h"
#include "platform/api/BusinessParams.h"

#include <initializer_list>
#include <vector>

namespace qzv {

namespace {

// The members `keys` of the input "imageItem", in that order.
ApiOperation::Collector itemFields(std::initializer_list<const char*> keys) {
  // The keys are copied into a vector because the initializer_list's array ends with this call,
  // while the collector runs later.
  return [fields = std::vector<const char*>(keys)](const ApiMessage& message, BusinessParams& params) {
    const Json* item = message.input("imageItem");
    // With no item, add still runs once per key, with nullptr, so the key order stays the same.
    for (const char* key : fields) params.add(key, item ? member(*item, key) : nullptr);
  };
}

std::vector<ApiOperation> pictureRows() {
  using M = WearsImageModel;
  using Op = ApiOperation;
  return {
      Op::of(M::getProductImageOperation, {fromInput("pid", "pid")}),
      Op::of(M::addProductImageOperation)
          .withCollector(itemFields({"pid", "img"}))
          .withTimeout(WearsImageController::addTimeout),
      Op::of(M::editProductImageOperation).withCollector(itemFields({"pid", "img", "imgid"})),
      Op::of(M::exchangeProductImageOperation)
          .withCollector(itemFields({"pid", "nimgId", "oimgId"})),
      Op::of(M::delProductImageOperation).withCollector(itemFields({"pid", "imgid"})),
  };
}

}  // namespace

WearsImageController::WearsImageController(Application& app)
    : ApiController(app, std::string(WearsImageModel::controllerName), pictureRows()) {}

}  // namespace qzv
