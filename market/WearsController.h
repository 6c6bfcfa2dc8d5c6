// The product area of the server API: the market's and a seller's products,
// the category tree, the market's recommendations, publishing, editing,
// taking a product off sale and back, and a product's reviews. Each
// operation is one row (server method, verb, parameters in order with their
// sources, time-out) over the shared request mechanism of ApiController;
// the constants name each operation.
//
// Inputs: searchWears "itemData" (a request dictionary of which only the
// present keys travel, "page_no" and "page_size" always), getWearsCatagory,
// addWears, editWears and getEval "itemDict", the two detail names and
// delisting "pid", listing "itemData" {"pid", "number"}; getExt none. The
// signed-in member's id goes as "uid" for the operations that act for him.
// List parameters ("imgs", "extras") travel as the JSON text of their
// object; one that cannot be written so fails its message instead of
// being left out.
//
// One per Application (app.shared<WearsController>()), made at launch.
// Main-loop thread only.
#pragma once

#include "platform/api/ApiController.h"
#include "platform/api/ServerOperation.h"
#include "platform/core/Json.h"

#include <optional>
#include <string>
#include <string_view>

namespace qzv {

class WearsController : public ApiController {
 public:
  static constexpr std::string_view className = "WearsController";
  // How long a publish waits for its reply (it carries the photos).
  static constexpr Duration addTimeout = seconds(300);

  explicit WearsController(Application& app);

  static constexpr ServerOperation searchWears{className, "searchWears", ApiVerb::get, "qzv.product.item.search"};
  static constexpr ServerOperation getWearsCatagory{className, "getWearsCatagory", ApiVerb::get, "qzv.product.catagory.get"};
  static constexpr ServerOperation addWears{className, "addWears", ApiVerb::post, "qzv.product.item.add"};
  static constexpr ServerOperation getWearsDetail{className, "getWearsDetail", ApiVerb::get, "qzv.product.item.get"};
  static constexpr ServerOperation getWearsDetailOther{className, "getWearsDetailOther", ApiVerb::get, "qzv.product.item.get"};
  static constexpr ServerOperation getExt{className, "getExt", ApiVerb::get, "qzv.product.ext.get"};
  static constexpr ServerOperation delisting{className, "delisting", ApiVerb::post, "qzv.product.edit.delisting"};
  static constexpr ServerOperation listing{className, "listing", ApiVerb::post, "qzv.product.edit.listing"};
  static constexpr ServerOperation editWears{className, "editWears", ApiVerb::post, "qzv.product.item.edit"};
  static constexpr ServerOperation getEval{className, "getEval", ApiVerb::get, "qzv.product.eval.search"};

  // WeChat's app-pay endpoints (settings "wechat_token_url" and
  // "wechat_prepay_url"), unsigned and never logged: the access token with
  // the query "appid", "secret", "grant_type" of the input "itemDict", and
  // the prepay identifier with the form field "accessToken" of that input.
  static constexpr auto getAccessToken =
      ServerOperation::outside(className, "getAccessToken", ApiVerb::get, "wechat_token_url");
  static constexpr auto getPrepayId =
      ServerOperation::outside(className, "getPrepayId", ApiVerb::post, "wechat_prepay_url");

  // The pretty-printed JSON text of a dictionary or list; nullopt (and a
  // debug line "Got an error: ...") for anything else or a text that is not
  // valid UTF-8.
  static std::optional<std::string> DataTOjsonString(Application& app, const Json* value);
};

}  // namespace qzv
