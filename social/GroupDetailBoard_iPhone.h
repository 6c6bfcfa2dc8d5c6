// The owner's editor of one group ("编辑资料"). Its list holds the photo grid
// (GroupEditInfoPhotoCell_iPhone, 230 points) over the record's photos;
// below it the name ("#theme"), the description ("#show"), the fee
// ("#price", shown as exact "￥%.2f") and the approval switch, filled from
// the record at the first appearance only, so that text typed before a
// photo picker closes over the board stays.
//
// The right bar button saves name, description, fee and approval in one
// call after checking, in order, "主题不能为空！", "简介不能为空！" and
// "入群费不能为空！"; accepted, "修改成功！" and the record is fetched again.
// Photo actions go at once: a photo tile offers the camera, the album and
// "删除", an empty tile the camera and the album (adding a photo); a photo
// dropped on another photo's slot swaps the two, one dropped on an empty
// slot shows "图片不存在，不能交换！" and fetches the record, one dropped on
// its own slot only puts the tiles back. Each accepted change fetches the
// record, whose reply redraws the photos (never the fields). Every change
// and every record leave the shared social model marked not loaded, so the
// group page below reloads. Refusals show their "msgdetail", failures
// "网络错误！".
//
// Made with Board::make<GroupDetailBoard_iPhone>(app, record) by the group
// page of the group's owner. Owned by its stack. Main-loop thread only.
#pragma once

#include "platform/core/Json.h"
#include "platform/ui/board/Board.h"

#include <memory>
#include <string>
#include <string_view>

namespace qzv {

class Bitmap;
class FindModel;
class ListView;

class GroupDetailBoard_iPhone : public Board {
 public:
  static constexpr std::string_view declaredClass = "GroupDetailBoard_iPhone";
  static constexpr std::string_view noNameText = "主题不能为空！";
  static constexpr std::string_view noDetailText = "简介不能为空！";
  static constexpr std::string_view noPriceText = "入群费不能为空！";
  static constexpr std::string_view savedText = "修改成功！";
  static constexpr std::string_view noSwapText = "图片不存在，不能交换！";
  static constexpr Points gridHeight = 230;

  GroupDetailBoard_iPhone(Application& app, Json groupDetail);

  const Json& groupDetail() const { return groupDetail_; }
  // The approval a save sends.
  int gender() const { return gender_; }
  // The slot of the tile tapped last (0: an empty tile).
  int buttonIndex() const { return buttonIndex_; }

 protected:
  void load() override;
  void unload() override;
  void createViews() override;
  void deleteViews() override;
  void willAppear() override;
  // The keyboard goes down with the board.
  void willDisappear() override;
  void rightTouched() override;

 private:
  void fillFields();
  void setApproval(int approval);
  void photoTapped(int slot);
  void photoPicked(const Bitmap& edited);
  void deletePhoto();
  void swapPhoto(int slot);
  // The "group_img_id" of photo `slot` (1 to 8), or 0 when there is none.
  Json photoId(int slot) const;
  Json groupId() const;
  // After an accepted change: the record again, the grid redrawn.
  void changed();
  void recordArrived(const ApiReply& reply);
  void reloadGrid();

  FindModel* findModel_ = nullptr;
  std::shared_ptr<ListView> list_;
  Json groupDetail_;
  int buttonIndex_ = 0;
  std::string image64_;
  int gender_ = 1;
  bool filled_ = false;
};

}  // namespace qzv
