// Shows the e-mail address bound to the signed-in member, given by the
// opener (the settings page passes the stored record's "user_email"), and
// offers to change it, which pushes a new EmailBoard_iPhone.
//
// Made anew for each opening; owned by the opener's stack. Main-loop thread
// only.
#pragma once

#include "platform/ui/board/Board.h"

#include <string>

namespace qzv {

class EmailHaveBoard_iPhone : public Board {
 public:
  static constexpr std::string_view declaredClass = "EmailHaveBoard_iPhone";
  explicit EmailHaveBoard_iPhone(Application& app);

  // The address to show; shown at every appearance.
  void setEmail(std::string email) { email_ = std::move(email); }
  const std::string& email() const { return email_; }

 protected:
  void createViews() override;
  void willAppear() override;

 private:
  std::string email_;
};

}  // namespace qzv
