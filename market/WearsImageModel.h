// The photos of one of the member's products already on the server: its
// photo list, adding, replacing, swapping and deleting a photo, through the
// product picture API (the messages of WearsImageController). A succeeded
// reply is kept first: "msgInfo" always, the list's "productImgArray" as
// productImgs() and the add's "productImg" as productImg() (each null when
// the reply lacks it); a failed or cancelled message keeps nothing. The
// board that made the model then receives the message in every state.
//
// One per board (Board::bindOwn), owned by it. Main-loop thread only.
#pragma once

#include "platform/api/ServerOperation.h"
#include "platform/api/ScreenModel.h"
#include "platform/core/Json.h"

#include <string>
#include <string_view>

namespace qzv {

class WearsImageModel : public ScreenModel {
 public:
  // The class whose messages the model sends.
  static constexpr std::string_view controllerName = "WearsImageController";
  static constexpr ServerOperation getProductImageOperation{controllerName, "getProductImage", ApiVerb::get, "qzv.product.img.get"};
  static constexpr ServerOperation addProductImageOperation{controllerName, "addProductImage", ApiVerb::post, "qzv.product.img.add"};
  static constexpr ServerOperation editProductImageOperation{controllerName, "editProductImage", ApiVerb::post, "qzv.product.img.edit"};
  static constexpr ServerOperation exchangeProductImageOperation{controllerName, "exchangeProductImage", ApiVerb::post, "qzv.product.img.change"};
  static constexpr ServerOperation delProductImageOperation{controllerName, "delProductImage", ApiVerb::post, "qzv.product.img.del"};

  explicit WearsImageModel(Application& app);

  // Each sends one message for `requester` (the board that asks; the model
  // when null).
  // The photo list of product `pid` (input "pid").
  ApiMessagePtr getProductImage(const Json& pid, ApiResponder* requester = nullptr);
  // The others take their item as input "imageItem": {"pid", "img"} to
  // add, {"pid", "imgid", "img"} to replace, {"pid", "oimgId", "nimgId"} to
  // swap, {"pid", "imgid"} to delete.
  ApiMessagePtr addProductImage(const Json& imageItem, ApiResponder* requester = nullptr);
  ApiMessagePtr editProductImage(const Json& imageItem, ApiResponder* requester = nullptr);
  ApiMessagePtr exchangeProductImage(const Json& imageItem, ApiResponder* requester = nullptr);
  ApiMessagePtr delProductImage(const Json& imageItem, ApiResponder* requester = nullptr);

  // Rows {"img_id", "thum_img"} in the product's photo order.
  const Json& productImgs() const { return productImgs_; }
  // The photo the last add created.
  const Json& productImg() const { return productImg_; }

 private:
  Json productImgs_;
  Json productImg_;
};

}  // namespace qzv
