// The own profile page, pushed by the "me" tab: the photo wall with the
// background picture, the personal data with the introduction buttons and a
// small QR card, the groups and the hobbies, haunt and registration date.
// From it the member opens the QR card, the profile editor, the photo
// viewer, a group's page and the list of the member's groups.
//
// When it has come on screen while the shared LoginModel is not loaded it
// writes the member's QR card and refreshes in a chain: the own record,
// then the groups, then the photos, whose reply rebuilds the list. The
// chain is a refresh: an own-record reply that another board asked for
// (the editor's) runs it on as well; tips show only for the page's own
// requests. Its back button clears the loaded flag, so the next opening
// refreshes again.
//
// Owned by its stack. Main-loop thread only.
#pragma once

#include "platform/ui/board/Board.h"

#include <memory>
#include <string_view>

namespace qzv {

class FindModel;
class ListView;
class LoginModel;
class UserImageModel;
class VoiceIntroduction;

class UserInfoBoard_iPhone : public Board {
 public:
  static constexpr std::string_view declaredClass = "UserInfoBoard_iPhone";
  static constexpr std::string_view recordRefusedText = "添加失败！";
  static constexpr std::string_view noVoiceText = "没有音频！";
  static constexpr std::string_view noVideoText = "没有视频！";
  static constexpr std::string_view editorTitle = "编辑资料";
  // The pending profile edits removed before the editor opens, in this order.
  static constexpr std::string_view draftKeys[] = {
      "resetEid", "resetBirthDay", "resetWork", "resetHomeId", "resetNick", "resetAge", "resetCon",
      "resetEname", "resetWorkName", "resetHomeName", "resetHobby", "resetAddr", "resetSign", "userPos"};

  explicit UserInfoBoard_iPhone(Application& app);
  ~UserInfoBoard_iPhone() override;

  const Json& userData() const { return userData_; }
  const Json& userGroup() const { return userGroup_; }
  const Json& userImages() const { return userImages_; }

 protected:
  void load() override;
  void createViews() override;
  void deleteViews() override;
  void didAppear() override;
  void didDisappear() override;
  void leftTouched() override;
  void rightTouched() override;

 private:
  void recordArrived(const ApiReply& reply);
  void openPhoto(ViewSignal& signal);
  void openGroup();

  Json userData_ = Json::object();
  Json userGroup_ = Json::array();
  Json userImages_ = Json::array();
  // No rows until the first photo reply.
  bool rowsReady_ = false;
  LoginModel* loginModel_ = nullptr;
  FindModel* findModel_ = nullptr;
  UserImageModel* userImageModel_ = nullptr;
  std::unique_ptr<VoiceIntroduction> audioInfoPlayer_;
  std::shared_ptr<ListView> info_;
};

}  // namespace qzv
