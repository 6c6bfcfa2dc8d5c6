// The shared rights-claim model: sends the claim messages for the claim
// list, the claim detail and the two composers, and keeps the parts of each
// succeeded reply (refused or not; a failed or cancelled message keeps
// nothing). A list or single-claim reply also sets loaded(), which the
// sign-out clears. msgInfo() and result() are those of the last succeeded
// reply (ScreenModel); only the add-material reply replaces result(), so an
// opened claim leaves it as it was.
//
// Each operation sends one ActivistController message for `requester` (the
// board that asks; the model when null) and returns it.
//
// One per Application (app.shared<ActivistModel>()). Main-loop thread only.
#pragma once

#include "common/SignOutHooks.h"
#include "platform/api/ScreenModel.h"
#include "platform/core/Json.h"

#include <optional>
#include <string>

namespace qzv {

class ActivistModel : public ScreenModel {
 public:
  explicit ActivistModel(Application& app);

  // One page {"state": "1" open or "2" closed, "page_no", "page_size"}.
  ApiMessagePtr getUserRights(const Json& query, ApiResponder* requester = nullptr);
  ApiMessagePtr getUserRightsSignle(const std::string& rightsNum, ApiResponder* requester = nullptr);
  ApiMessagePtr getUserRightsSignleByOrder(const std::string& orderNum, ApiResponder* requester = nullptr);
  // `pictures` are entries {"acticeImage": Base64 JPEG text}, in order.
  ApiMessagePtr addUserRights(const Json& pictures, const std::string& detail, const std::string& orderNum,
                              ApiResponder* requester = nullptr);
  ApiMessagePtr addUserRightsDetail(const Json& pictures, const std::string& detail, const std::string& rightsNum,
                                    ApiResponder* requester = nullptr);

  // "userRightsArray" and "page" of the last list reply.
  const Json& userRightsArray() const { return userRightsArray_; }
  const Json& page() const { return page_; }
  // "userRights" of the last single-claim reply.
  const Json& userRights() const { return userRights_; }
  // "result" of the last add-material reply.
  std::optional<long long> addResult() const { return addResult_; }

 private:
  SignOutHooks::Registration signOut_;
  Json userRightsArray_ = Json::array();
  Json page_;
  Json userRights_;
  std::optional<long long> addResult_;
};

}  // namespace qzv
