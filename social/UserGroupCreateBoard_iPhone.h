// Group creation ("创建群组"): the signed-in member founds a group with a
// photo ("#takePhoto", taken or picked and cropped), a name ("#theme"), a
// description ("#show"), a fee ("#price") and the approval switch, which
// starts at approval needed when the board is made and keeps the member's
// choice afterwards. "#groupCount" shows the allowance the server gives
// ("你还可以创建%@个群", asked at every appearance); it is shown only.
//
// "next" checks, in order, that a photo was picked ("头像不能为空！"),
// that the trimmed name is not empty ("主题不能为空！") and that the
// trimmed description has at least 20 UTF-16 code units ("简介最少20个字符！"),
// then writes the five creation settings ("groupTheme", "groupDetail",
// "groupPrice", "groupImg", "groupApproval") and sends the creation. An
// accepted creation clears the shared social model's loaded flag and pops
// the board, so the list below reloads; a refusal shows its "msgdetail",
// a failure "网络错误！", and the board stays with its input.
//
// The picked photo is kept in "userGroupPhoto.png" of the caches folder,
// which the board removes when it is made. Fields lift the board above the
// keyboard (GroupForm).
//
// Made with Board::make<UserGroupCreateBoard_iPhone>(app). Owned by its
// stack. Main-loop thread only.
#pragma once

#include "platform/ui/board/Board.h"

#include <memory>
#include <string>
#include <string_view>

namespace qzv {

class Bitmap;
class FindModel;

class UserGroupCreateBoard_iPhone : public Board {
 public:
  static constexpr std::string_view declaredClass = "UserGroupCreateBoard_iPhone";
  static constexpr std::string_view noPhotoText = "头像不能为空！";
  static constexpr std::string_view noNameText = "主题不能为空！";
  static constexpr std::string_view shortDetailText = "简介最少20个字符！";
  static constexpr std::size_t shortestDetail = 20;

  explicit UserGroupCreateBoard_iPhone(Application& app);

  // The approval that a creation sends: 1 needs the owner's approval, 0 not.
  int gender() const { return gender_; }
  const std::string& image64() const { return image64_; }

 protected:
  void load() override;
  void createViews() override;
  void willAppear() override;
  // The keyboard goes down with the board.
  void willDisappear() override;

 private:
  void choosePhoto();
  void photoPicked(const Bitmap& edited);
  void setApproval(int approval);
  void create();

  FindModel* findModel_ = nullptr;
  std::string image64_;
  int gender_ = 1;
};

}  // namespace qzv
