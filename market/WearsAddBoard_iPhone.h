// The product editor: publishes a new product ("发布商品") or edits one of
// the member's products ("编辑商品", setType "edit" with setWearsData and
// setProductPhoto). Its list shows the photo row (WearsTopPhotoCell_iPhone),
// the fields row, the add-option row, one row an option and the on-sale
// choice with the commit button.
//
// Photos: a tap on a photo offers the camera, the album and "删除", on an
// empty tile the first two; a drop on another slot swaps. Publishing keeps
// the photos on the device (WearsPhotoList, PNG copies in a folder of the
// editor's own below the caches folder, emptied when an editor is made)
// until the commit sends them; editing sends each change at once through
// the board's own WearsImageModel and shows the server's list after each
// accepted change (a failed or refused change leaves the list as it was).
// A photo dropped on its own slot changes nothing.
//
// Category and on-sale choice: editing takes both from the product when
// the editor first shows; a category picked since (the category picker in
// "selected" mode tells the editor) and a choice made since stay, and
// backing out of the picker keeps the editor's category.
//
// Options: each appearance rebuilds the list from the product (editing),
// then from the archive "extraArray" the options board commits.
//
// Commit: the texts of the fields found by tag, trimmed, checked in order
// (WearsEditorCheck); then "正在加载" and addWears (with "imgs") or
// editWears (with "pid") with "extras" always. Accepted: the product lists
// reload later, and the editor pops (to the first board after a publish
// not opened from the member's products); refused: its "msgdetail"; failed:
// "上传失败！". The inputs stay either way.
//
// Made with Board::make; owned by its stack. Main-loop thread only.
#pragma once

#include "market/WearsPhotoList.h"
#include "platform/core/Json.h"
#include "platform/ui/board/Board.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace qzv {

class Bitmap;
class ListView;
class MyTips;
class WearsImageModel;
class WearsModel;

class WearsAddBoard_iPhone : public Board {
 public:
  static constexpr std::string_view declaredClass = "WearsAddBoard_iPhone";
  static constexpr double photoRow = 100;
  static constexpr double fieldsRow = 330;
  static constexpr double addOptionRow = 20;
  static constexpr double optionRow = 40;
  static constexpr double commitRow = 120;
  static constexpr std::size_t fieldLimit = 50;
  static constexpr std::size_t detailLimit = 400;
  static constexpr Points bannerHeight = 30;
  static constexpr std::string_view bannerText = "严禁发布淫秽、色情及广告信息。如举报核实，账号将被封禁";

  explicit WearsAddBoard_iPhone(Application& app);
  ~WearsAddBoard_iPhone() override;

  void setType(std::string type) { type_ = std::move(type); }
  void setWearsData(Json product) { wearsData_ = std::move(product); }
  void setProductPhoto(Json photos) { productPhoto_ = std::move(photos); }
  void setRedirect(std::string redirect) { redirect_ = std::move(redirect); }

  bool isEditing() const { return type_ == "edit"; }
  const Json& photos() const { return photos_.photos(); }
  const Json& options() const { return *options_; }
  // "1" on sale, "0" warehouse.
  const std::string& isUp() const { return isUp_; }
  // The category the commit sends ({"cata_id", "cata_name"}), or null.
  const Json& category() const { return category_; }

  // The folder of the photo copies made while publishing.
  static std::filesystem::path photoFolder(Application& app);

 protected:
  void load() override;
  void createViews() override;
  void deleteViews() override;
  void willAppear() override;
  void didAppear() override;
  void willDisappear() override;
  void didDisappear() override;

 private:
  void reloadRows(ListView& list);
  void reload();
  std::string productId() const;
  void rebuildOptions();

  // Photos: a tap on photo `n` (0: an empty tile), a picked picture, a
  // delete, photo `dragged` dropped on the slot the grid kept.
  void photoTapped(int n);
  void photoPicked(Bitmap edited);
  void photoNotKept();
  void deletePhoto();
  void swapPhoto(int dragged);
  void pictureChanged(const ApiReply& reply);
  void photosArrived(const ApiReply& reply);

  // Fields.
  void textChanged(ViewSignal& signal);
  void fieldLeft(ViewSignal& signal);
  void fieldActive(ViewSignal& signal);
  void moveView(double top);

  void openCategories();
  void openOptions();
  // The trimmed text of the field tagged `tag`.
  std::string fieldText(int tag) const;
  void commit();
  void saved(const ApiReply& reply);
  void reportPage(bool begin);

  WearsModel* wearsModel_ = nullptr;
  WearsImageModel* wearsImageModel_ = nullptr;
  std::shared_ptr<ListView> editInfo_;
  std::shared_ptr<MyTips> tips_;
  std::string type_;
  Json wearsData_;
  Json productPhoto_ = Json::array();
  std::string redirect_;
  WearsPhotoList photos_;
  int buttonIndex_ = 0;
  std::shared_ptr<Json> options_ = std::make_shared<Json>(Json::array());
  std::string isUp_ = "1";
  Json category_;
  bool shown_ = false;
};

}  // namespace qzv
