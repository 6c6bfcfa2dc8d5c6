// The card of the "me" tab: the member's main photo "#user-photo" (the
// cell's data, a photo record), the nickname "#user-nick" and the member
// number "#user-account" ("青禾号：<user_id>") read from the stored member at
// each redraw, and the nine entries. An entry's button raises its tag
// ("info", "active", "pocket", "goods", "order", "gift", "activist",
// "address", "setup") for a touch that ends inside it, which the card
// passes on as its own signal (INFO, ACTIVE, POCKET, WEARS, ORDER, GIFT,
// ACTIVIST, ADDRESS, SETUP).
//
// Owned by the tab's list. Main-loop thread only.
#pragma once

#include "platform/ui/cell/TemplateCell.h"

#include <string_view>
#include <utility>

namespace qzv {

class UserCell_iPhone : public TemplateCell {
 public:
  static constexpr std::string_view declaredClass = "UserCell_iPhone";
  static constexpr std::string_view accountFormat = "青禾号：";
  // Each entry's button signal and the card signal it becomes, in the
  // order the card declares them.
  static constexpr std::pair<std::string_view, std::string_view> entries[] = {
      {"info", "INFO"},   {"active", "ACTIVE"}, {"pocket", "POCKET"},     {"goods", "WEARS"},   {"order", "ORDER"},
      {"gift", "GIFT"},   {"activist", "ACTIVIST"}, {"address", "ADDRESS"}, {"setup", "SETUP"}};

  explicit UserCell_iPhone(Application& app);

 protected:
  void dataDidChange() override;
};

}  // namespace qzv
