// The password reset of recovery, and the two choice lists of the profile
// field editors: the emotional states and the industries. Keeps the parts of
// each succeeded reply; a failed or cancelled message changes nothing. Each
// operation sends for `requester` (the board that asks; the model when null)
// and returns the message.
//
// One per board (newModelWithObserver), owned by it; releasing it cancels
// its messages. Main-loop thread only.
#pragma once

#include "platform/api/ScreenModel.h"
#include "platform/core/Json.h"

#include <optional>
#include <string>

namespace qzv {

class ResetModel : public ScreenModel {
 public:
  explicit ResetModel(Application& app);

  // Sets the new password from the recovery settings with the code the
  // member typed, which the server checks.
  ApiMessagePtr reload(const std::string& smscode, ApiResponder* requester = nullptr);
  // The emotional-state and the industry choices.
  ApiMessagePtr getUserEmotion(ApiResponder* requester = nullptr);
  ApiMessagePtr getUserWork(ApiResponder* requester = nullptr);

  // (result() of the last reset reply is 1 when the password was changed.)
  // The emotional states ({"em_id", "em_name"}) in the server's order.
  const Json& userEmotion() const { return userEmotion_; }
  // The industries ({"in_id", "in_name", "in_img"}) in the server's order.
  const Json& userIndustry() const { return userIndustry_; }

 private:
  Json userEmotion_ = Json::array();
  Json userIndustry_ = Json::array();
};

}  // namespace qzv
