// The conversation screen with one partner. Until the chat screens are
// built it opens (or creates) the instant-messaging conversation, marks its
// messages read and shows the title it is given; it keeps the partner's
// record and black-or-white mark for the chat to come.
//
// Made by the opener, given its title and record, and pushed on the
// opener's stack. Main-loop thread only.
#pragma once

#include "platform/core/Json.h"
#include "platform/ui/board/Board.h"

#include <string>

namespace qzv {

class ChatViewController : public Board {
 public:
  // `chatter`: the partner's instant-messaging name, or the group id.
  ChatViewController(Application& app, std::string chatter, bool isGroup);

  const std::string& chatter() const { return chatter_; }
  bool isGroup() const { return isGroup_; }
  // The partner's member record (avatars, the chat extension).
  void setUserData(Json record) { userData_ = std::move(record); }
  const Json& userData() const { return userData_; }
  // "black" or "white".
  void setBlackUser(std::string mark) { blackUser_ = std::move(mark); }
  const std::string& blackUser() const { return blackUser_; }
  // "new" when opened from the messages tab's group row.
  void setDetailNew(std::string mark) { detailNew_ = std::move(mark); }
  const std::string& detailNew() const { return detailNew_; }

 protected:
  void createViews() override;

 private:
  std::string chatter_;
  bool isGroup_;
  Json userData_;
  std::string blackUser_ = "white";
  std::string detailNew_;
};

}  // namespace qzv
