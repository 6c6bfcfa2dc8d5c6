// The message switch page of a group ("群消息设置"): "#openImg" and
// "#closeImg" mark the switch ("list_icon_2.png" the chosen one). Coming on
// screen it unblocks the instant-messaging group when the switch is on (1 or
// more) and blocks it otherwise. Switching sets the group's push-ignore flag
// at once and sends the prompt to the server; an accepted switch says
// "设置成功。" and is saved for the group, while a refused or failed one
// puts the marks, the switch and the push-ignore flag back to the last
// accepted value.
//
// Owned by its stack. Main-loop thread only.
#pragma once

#include "platform/ui/board/Board.h"

#include <string>

namespace qzv {

class FindModel;

class GroupMessageManageBoard_iPhone : public Board {
 public:
  static constexpr std::string_view declaredClass = "GroupMessageManageBoard_iPhone";
  static constexpr std::string_view chosenImage = "list_icon_2.png";
  static constexpr std::string_view otherImage = "list_icon_3.png";

  GroupMessageManageBoard_iPhone(Application& app, std::string show, std::string gid, std::string hxGid);

  const std::string& show() const { return show_; }

 protected:
  void load() override;
  void createViews() override;
  void willAppear() override;

 private:
  bool isOn(const std::string& show) const;
  void mark(bool on);
  void ignorePush(bool ignore);
  void change(bool on);

  std::string show_;
  std::string accepted_;
  std::string gid_;
  std::string hxGid_;
  FindModel* findModel_ = nullptr;
};

}  // namespace qzv
