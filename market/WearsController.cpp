/*
 * Builds the table of product operations that the constructor hands to ApiController. Simple rows
 * list a source for each parameter; rows that need conditions, lists written as text or a long run
 * of fields use a collector instead. A collector works through the message's input in a fixed
 * order and can refuse the request through BusinessParams.
 */
#include "market/WearsController.h"

#include "accounts/MemberParams.h"
#include "platform/api/ApiMessage.h"
#include "platform/api/BusinessParams.h"
#include "platform/core/Application.h"

#include <array>
#include <vector>

namespace qzv {

namespace {

// The optional filters of a product search, in the order they travel.
constexpr std::array<const char*, 8> searchFilters = {"uid",       "pcid",  "name",     "min_price",
                                                      "max_price", "onsale", "order", "order_way"};

// `key` = the member `field` of the dictionary input `input`.
ParamSource fromInputMember(std::string key, std::string input, std::string field) {
  // The lambda owns both strings because it stays in the operation table long after this call. A
  // missing dictionary or a missing field gives nullopt.
  return {std::move(key), [input = std::move(input), field = std::move(field)](const ApiMessage& message) {
            const Json* dict = message.input(input);
            const Json* value = dict ? member(*dict, field) : nullptr;
            return value ? std::optional<Json>(*value) : std::nullopt;
          }};
}

// Each name serves as both the parameter and the field: "itemData" with "pid" and "number" sends
// pid from itemData.pid and number from itemData.number.
std::vector<ParamSource> fromItem(const char* input, std::initializer_list<const char*> fields) {
  std::vector<ParamSource> sources;
  for (const char* field : fields) sources.push_back(fromInputMember(field, input, field));
  return sources;
}

// Adds `key` = the JSON text of the item's object of that name; `required`
// refuses the request when the object is missing, and any object that
// cannot be written refuses it too.
void addListText(Application& app, const ApiMessage& message, BusinessParams& params, const char* key, bool required) {
  const Json* item = message.input("itemDict");
  const Json* object = item ? member(*item, key) : nullptr;
  // A JSON null counts as missing: an optional list is then skipped and the request goes on, while
  // a required one stops it.
  if (!object || object->is_null()) {
    if (required) params.refuse(std::string("no \"") + key + "\" to send");
    return;
  }
  auto text = WearsController::DataTOjsonString(app, object);
  if (!text) return params.refuse(std::string("\"") + key + "\" cannot be written as JSON");
  params.add(key, Json(*text));
}

// The product editor's publish and edit: the item's fields, the lists as
// JSON text, then the member's id.
ApiOperation::Collector productFields(Application& app, std::vector<const char*> fields, bool withPhotos) {
  // The collector holds the application by reference, so the application must outlive the
  // operation table; the field names are copied in.
  return [&app, fields, withPhotos](const ApiMessage& message, BusinessParams& params) {
    const Json* item = message.input("itemDict");
    for (const char* field : fields) params.add(field, item ? member(*item, field) : nullptr);
    if (withPhotos) addListText(app, message, params, "imgs", true);
    // The item's "extras" is an object with a list of the same name inside. On a publish
    // {"extras": {"extras": []}} is sent but {"extras": {}} is not; an edit passes the first test
    // and sends either one.
    const Json* extras = item ? member(*item, "extras") : nullptr;
    // A publish sends the options whenever their list is there, empty or not.
    if (!withPhotos || (extras && member(*extras, "extras"))) addListText(app, message, params, "extras", false);
    collectInOrder({fromOwnId(app, "uid")}, message, params);
  };
}

ApiOperation::Collector searchFields() {
  return [](const ApiMessage& message, BusinessParams& params) {
    const Json* item = message.input("itemData");
    // Walking the fixed list instead of the input keeps the order independent of the input and
    // ignores keys that are not filters.
    for (const char* key : searchFilters) params.add(key, item ? member(*item, key) : nullptr);
    params.add("page_no", item ? member(*item, "page_no") : nullptr);
    params.add("page_size", item ? member(*item, "page_size") : nullptr);
  };
}

ApiOperation::Collector reviewFields() {
  return [](const ApiMessage& message, BusinessParams& params) {
    const Json* item = message.input("itemDict");
    auto field = [item](const char* key) { return item ? member(*item, key) : nullptr; };
    params.add("pid", field("pid"));
    // The first tab, "0", asks without a kind.
    const Json* rid = field("rid");
    // A kind that does not read as an integer counts as 0 and is left out too; a kind of 2 is sent
    // just as it came in.
    if (rid && asInt(*rid).value_or(0) != 0) params.add("rid", rid);
    for (const char* key : {"total", "page_no", "page_size"}) params.add(key, field(key));
  };
}

std::vector<ApiOperation> productRows(Application& app) {
  using W = WearsController;
  using Op = ApiOperation;
  // Makes a fresh source for each row that needs the member's id.
  auto ownId = [&app] { return fromOwnId(app, "uid"); };
  std::vector<ParamSource> listingSources = fromItem("itemData", {"pid", "number"});
  listingSources.push_back(ownId());
  // Publish and edit share one collector. Publish sends the photos and waits longer for its reply;
  // edit puts "pid" first to name the product and sends no "imgs".
  return {
      Op::of(W::searchWears).withCollector(searchFields()),
      Op::of(W::getWearsCatagory, fromItem("itemDict", {"pcid", "pid", "eff"})),
      Op::of(W::addWears)
          .withCollector(productFields(app, {"pcid", "name", "detail", "number", "price", "onsale"}, true))
          .withTimeout(W::addTimeout),
      Op::of(W::getWearsDetail, {fromInput("pid", "pid")}),
      Op::of(W::getWearsDetailOther, {fromInput("pid", "pid")}),
      Op::of(W::getExt),
      Op::of(W::delisting, {fromInput("pid", "pid"), ownId()}),
      Op::of(W::listing, std::move(listingSources)),
      Op::of(W::editWears)
          .withCollector(productFields(app, {"pid", "pcid", "name", "detail", "number", "price", "onsale"}, false)),
      Op::of(W::getEval).withCollector(reviewFields()),
      Op::of(W::getAccessToken, fromItem("itemDict", {"appid", "secret", "grant_type"})),
      Op::of(W::getPrepayId, {fromInput("accessToken", "accessToken")}),
  };
}

}  // namespace

WearsController::WearsController(Application& app) : ApiController(app, std::string(className), productRows(app)) {}

std::optional<std::string> WearsController::DataTOjsonString(Application& app, const Json* value) {
  // A bare number or text could be written as JSON as well, but the list parameters need a
  // container, so it is turned away here.
  if (!value || !(value->is_object() || value->is_array())) {
    app.log().debug("Got an error: not a dictionary or list");
    return std::nullopt;
  }
  try {
    return value->dump(2, ' ', false, Json::error_handler_t::strict);
  } catch (const Json::exception& error) {
    app.log().debug(std::string("Got an error: ") + error.what());
    return std::nullopt;
  }
}

}  // namespace qzv
