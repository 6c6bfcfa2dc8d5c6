// Another member's page, opened through OpenMemberPage with the member's
// "user_id": the photo wall with the background picture, the personal data
// with the latest feed post and the introduction buttons, the products,
// hobbies and relation, and the groups; below them an action row whose
// buttons, and the menu behind the "more" button, follow the relation of
// the signed-in member to the member (follow, unfollow, remove the fan,
// block, block and report), besides chat and gift. The own page and the
// system account show no menu; the own page no action row either.
//
// Each time it comes on screen it asks for the member, then for the
// member's photos, and rebuilds its list when they arrive. It acts only on
// the replies to its own requests (a second member page above it never
// changes or pops it) and leaving cancels only those. A finished unfollow,
// fan removal, block or report closes the page; a follow reloads it.
//
// Owned by its stack. Main-loop thread only.
#pragma once

#include "platform/ui/board/Board.h"
#include "platform/ui/dialog/ChoiceSheetDelegate.h"

#include <memory>
#include <string>
#include <vector>

namespace qzv {

class ChoiceSheet;
class FindModel;
class ListView;
class LoginModel;
class UserImageModel;
class VoiceIntroduction;

class CustomUserBoard_iPhone : public Board, public ChoiceSheetDelegate {
 public:
  static constexpr std::string_view declaredClass = "CustomUserBoard_iPhone";
  static constexpr std::string_view loadFailedText = "请求失败";
  static constexpr std::string_view followedText = "关注成功！";
  static constexpr std::string_view blockRefusedText = "添加失败";
  static constexpr std::string_view reportRefusedText = "提交失败";
  static constexpr std::string_view noVoiceText = "没有音频！";
  static constexpr std::string_view noVideoText = "没有视频！";
  // The reasons of a report, sent as "ids" 1 to 5 in this order.
  static constexpr std::string_view reasons[] = {"色情", "欺诈骗钱", "广告骚扰", "敏感信息", "侵权"};
  // The system account's "user_sys".
  static constexpr long long systemAccount = 1;

  CustomUserBoard_iPhone(Application& app, std::string uid);
  ~CustomUserBoard_iPhone() override;

  const std::string& uid() const { return uid_; }
  // The record of the last accepted member reply ({} before the first).
  const Json& userItem() const { return userItem_; }
  const Json& userImgs() const { return userImgs_; }
  // The choices behind the "more" button.
  const std::vector<std::string>& menuItems() const { return menuItems_; }
  bool isMe() const { return isMe_; }

  void choiceSheetClickedButtonAtIndex(ChoiceSheet& sheet, int index) override;

 protected:
  void load() override;
  void createViews() override;
  void deleteViews() override;
  void willAppear() override;
  void leftTouched() override;
  void rightTouched() override;

 private:
  const Json& member() const;
  void reloadMember();
  void dismissLoading();
  void memberArrived(const ApiReply& reply);
  void showRelation(long long relation);
  void photosArrived(const ApiReply& reply);
  void followed(const ApiReply& reply);
  void blocked(const ApiReply& reply);
  void reported(const ApiReply& reply);
  void checkedForChat(const ApiReply& reply);
  void closePage();
  void showBlockSheet();
  void showReportSheet();
  void unfollow(bool removeFan);
  void playVoice();
  void playVideo();
  void openPhoto(ViewSignal& signal);
  void openFeed(ViewSignal& signal);
  void openProduct();
  void openGroup();

  std::string uid_;
  Json userItem_ = Json::object();
  Json userImgs_ = Json::array();
  Json chatUser_;
  std::vector<std::string> menuItems_;
  bool isMe_ = false;
  LoginModel* loginModel_ = nullptr;
  FindModel* findModel_ = nullptr;
  UserImageModel* userImageModel_ = nullptr;
  std::unique_ptr<VoiceIntroduction> audioPlayer_;
  std::weak_ptr<ChoiceSheet> reportSheet_;
  std::shared_ptr<ListView> list_;
};

}  // namespace qzv
