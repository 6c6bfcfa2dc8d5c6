// Finding by number ("添加"): two tabs, the member number ("corcern",
// field "#friend", mark "#imgOne") and the group number ("fans", "#group",
// "#imgTwo"); both fields keep their texts across tab switches. "commit"
// looks the shown tab's trimmed number up: a blank one shows
// "青禾号不能为空！" / "青禾群号不能为空！" and sends nothing; an unknown one
// "青禾号不存在！" / "青禾群号不存在！"; a found member opens the member's
// page, a found group the group's page (joined there, never here). Only the
// reply to its latest lookup opens anything. A follow of the member it
// found, or a join of the group it found, made on the page opened from here,
// empties that field and shows "添加成功！".
//
// Owned by its stack. Main-loop thread only.
#pragma once

#include "platform/core/Json.h"
#include "platform/ui/board/Board.h"

#include <memory>
#include <string>

namespace qzv {

class ApiMessage;
class FindModel;
class LoginModel;

class UserAddFriendGroupBoard_iPhone : public Board {
 public:
  static constexpr std::string_view declaredClass = "UserAddFriendGroupBoard_iPhone";
  static constexpr const char* addedText = "添加成功！";

  explicit UserAddFriendGroupBoard_iPhone(Application& app);

  // "0" member number, "1" group number.
  const std::string& type() const { return type_; }

 protected:
  void load() override;
  void createViews() override;
  void willAppear() override;

 private:
  void chooseTab(const char* type);
  void commit();
  bool isLatest(const ApiReply& reply) const;
  void memberFound(const ApiReply& reply);
  void groupFound(const ApiReply& reply);
  void followed(const ApiReply& reply);
  void joined(const ApiReply& reply);

  FindModel* findModel_ = nullptr;
  LoginModel* loginModel_ = nullptr;
  std::string type_ = "0";
  std::string text_;
  Json userGroup_;
  std::string foundMember_;
  std::string foundGroup_;
  std::weak_ptr<ApiMessage> lookup_;
};

}  // namespace qzv
