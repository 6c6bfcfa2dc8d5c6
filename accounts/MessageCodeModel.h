// The two SMS verification-code requests (registration and password
// recovery) and the code the member typed during recovery, held for the
// reset. A code that a reply carries is never kept. Keeps the parts of each
// succeeded reply; a failed or cancelled message changes nothing. Each
// operation sends for `requester` (the board that asks; the model when null)
// and returns the message.
//
// One per Application (app.shared<MessageCodeModel>(); boards observe it
// with Board::bindShared). Main-loop thread only.
#pragma once

#include "platform/api/ScreenModel.h"

#include <optional>
#include <string>

namespace qzv {

class MessageCodeModel : public ScreenModel {
 public:
  explicit MessageCodeModel(Application& app);

  // Asks the server to text a registration code to "regMobile".
  ApiMessagePtr reload(ApiResponder* requester);
  void reload() override { reload(nullptr); }
  // Asks the server to text a recovery code to "regMobile"; the reply names
  // the member, into uid().
  ApiMessagePtr getForgetMessage(ApiResponder* requester = nullptr);

  // The code the member typed at recovery, set by that board.
  const std::string& code() const { return code_; }
  void setCode(std::string code) { code_ = std::move(code); }
  // (result() of the last SMS reply is 1 when the code was sent.)
  // "uid" of the last recovery SMS reply, as text.
  const std::string& uid() const { return uid_; }

 private:
  std::string code_;
  std::string uid_;
};

}  // namespace qzv
