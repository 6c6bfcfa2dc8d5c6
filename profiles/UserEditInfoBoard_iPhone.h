// The signed-in member's profile editor. Its list shows the photo wall
// (UserEditInfoPhotoCell_iPhone), the field row and the lower row; the rows
// read the stored member and the pending edits (ProfileEditDraft) at every
// reload, and the list reloads each time the board comes on screen, so a
// value a field editor just kept shows on return. The field rows' signals
// push the field editors; the home row shows the home area wheel
// (HomeAreaPicker), which goes away whenever the board leaves the screen.
//
// The photo wall's changes go to the server at once through the board's own
// UserImageModel, the voice and video introductions' through the shared
// LoginModel (UserEditIntroductions). The field edits go in one save (the right bar button,
// LoginModel::editUser): accepted, "编辑成功！" and the board leaves; refused,
// "编辑失败！" and the board stays with its edits, ready to save again; a save
// that fails without a reply shows "网络错误！" and may be sent again. A tap
// while a save is in flight sends nothing.
//
// Leaving (left bar button) asks first ("放弃对资料的修改": "放弃" pops,
// "继续编辑" stays) until a change has been accepted by the server.
//
// Made with Board::make<UserEditInfoBoard_iPhone>(app) by the own profile
// page, which removes the pending edits first. Main-loop thread only.
#pragma once

#include "platform/core/Json.h"
#include "platform/ui/board/Board.h"
#include "platform/ui/dialog/AlertDialogDelegate.h"

#include <memory>
#include <string>
#include <string_view>

namespace qzv {

class ListView;
class Bitmap;
class HomeAreaPicker;
class LoginModel;
class UserImageModel;
class UserEditIntroductions;

class UserEditInfoBoard_iPhone : public Board, public AlertDialogDelegate {
 public:
  static constexpr std::string_view declaredClass = "UserEditInfoBoard_iPhone";
  static constexpr std::string_view editorTitle = "编辑资料";
  static constexpr std::string_view savedText = "编辑成功！";
  static constexpr std::string_view saveRefusedText = "编辑失败！";
  static constexpr std::string_view leaveMessage = "放弃对资料的修改";
  static constexpr std::string_view leaveButton = "放弃";
  static constexpr std::string_view stayButton = "继续编辑";
  // The row heights of the list.
  static constexpr double photoRow = 190;
  static constexpr double fieldRow = 450;
  static constexpr double lowerRow = 175;

  explicit UserEditInfoBoard_iPhone(Application& app);
  ~UserEditInfoBoard_iPhone() override;

  // The photo wall's replies.
  static constexpr std::string_view addedText = "添加成功！";
  static constexpr std::string_view addRefusedText = "添加失败！";
  static constexpr std::string_view deletedText = "删除成功！";
  static constexpr std::string_view deleteRefusedText = "删除失败！";
  static constexpr std::string_view swappedText = "交换成功！";
  static constexpr std::string_view swapRefusedText = "交换失败！";
  static constexpr std::string_view noSwapText = "图片不存在，不能交换！";

  // Whether a change has been accepted (leaving then asks nothing).
  bool edited() const { return edited_; }

  void alertViewClickedButtonAtIndex(AlertDialog& alert, int buttonIndex) override;

 protected:
  void load() override;
  void createViews() override;
  void deleteViews() override;
  void willAppear() override;
  void willDisappear() override;
  void didAppear() override;
  void didDisappear() override;
  void leftTouched() override;
  void rightTouched() override;

 private:
  static constexpr int leaveAlertTag = 1;
  template <class B, class... Args>
  void pushEditor(Args&&... args);
  void saved(const ApiReply& reply);
  // The voice and video rows, their sheets, the recorder and the replies.
  void registerIntroductions();
  // The photo wall: a tapped slot (0 for an empty tile), a picked photo,
  // a photo of slot `slot` dropped on the slot the grid kept.
  void photoTapped(int slot);
  void pickPhoto(bool camera);
  void photoPicked(const Bitmap& edited);
  void swapPhoto(int slot);
  // The img_id of the photo in `slot` (1 to 8), or 0.
  Json photoId(int slot) const;
  // A change the server accepted: leaving asks nothing, the own page reads again.
  void accepted();

  LoginModel* loginModel_ = nullptr;
  UserImageModel* userImage_ = nullptr;
  std::unique_ptr<HomeAreaPicker> homeArea_;
  std::unique_ptr<UserEditIntroductions> introductions_;
  std::shared_ptr<ListView> editInfo_;
  int buttonIndex_ = 0;
  std::string image64_;
  bool sending_ = false;
  bool edited_ = false;
};

}  // namespace qzv
