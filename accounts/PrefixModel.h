// The calling codes the server offers, for the calling-code picker. The list
// is empty until the first succeeded reply and then holds the last one's
// records ({"pre_id", "first_letter", "area": {"area_name"}, "area_code"})
// in the server's order; a reply without a list empties it. A failed or
// cancelled message changes nothing.
//
// One per Application (app.shared<PrefixModel>(); boards observe it with Board::bindShared).
// Main-loop thread only.
#pragma once

#include "platform/api/ScreenModel.h"
#include "platform/core/Json.h"

#include <optional>

namespace qzv {

class PrefixModel : public ScreenModel {
 public:
  explicit PrefixModel(Application& app);

  // Asks for the list, for `requester` (the board that asks; the model when null).
  ApiMessagePtr reload(ApiResponder* requester);
  void reload() override { reload(nullptr); }

  const Json& feedArray() const { return feedArray_; }

 private:
  Json feedArray_ = Json::array();
};

}  // namespace qzv
