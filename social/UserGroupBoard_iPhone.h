// The discover hub ("发现"), first board of the root board's route "find":
// four entries, the list of all groups ("group"), the QR scanner ("sao"),
// the feed of every member ("active") and the signed-in member's follow
// lists ("look"). The group and follow entries clear the shared social
// model's loaded flag before they push, so those pages load afresh. It
// shows the tab bar each time it comes on screen and sends nothing.
//
// A text the scanner posts ("erweima" {"uid"}) while the hub's views exist
// opens the member of a member card, "qzv" followed by the member's id;
// anything else shows "该用户不存在！" with two buttons that only close.
//
// Owned by its stack. Main-loop thread only.
#pragma once

#include "platform/ui/board/Board.h"

#include <optional>
#include <string>
#include <string_view>

namespace qzv {

class UserGroupBoard_iPhone : public Board {
 public:
  static constexpr std::string_view declaredClass = "UserGroupBoard_iPhone";
  static constexpr std::string_view cardPrefix = "qzv";
  static constexpr std::string_view unknownMemberText = "该用户不存在！";

  explicit UserGroupBoard_iPhone(Application& app);

  // The member id of a scanned member card, or none when `text` is no card.
  static std::optional<std::string> memberOfCard(std::string_view text);

 protected:
  void createViews() override;

 private:
  void scanned(const std::string& text);
};

}  // namespace qzv
