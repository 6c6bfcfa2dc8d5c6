// The photo row of a member page: the background picture "#photobg" over
// the top 160 points when the member has one, and the wall "#photoLibrary",
// a list of 4 columns with one tile (80 points high, a quarter wide) per
// photo record of the cell's data. The grid moves below the background
// ("top:160px") when there is one and keeps its template place otherwise.
// A tapped tile makes the row raise "PHOTOSLIDE" with that photo record.
// Missing or null data changes nothing.
//
// The own profile page's row (UserInfoPhotoCell_iPhone) reads the background
// from the stored member record; another member's (CustomUserTopCell_iPhone)
// from the member record its page hands over in "costumUserModel".
//
// Owned by its page's list. Main-loop thread only.
#pragma once

#include "platform/ui/cell/TemplateCell.h"
#include "platform/ui/list/CellClassName.h"

#include <memory>
#include <string>

namespace qzv {

class ListView;

class PhotoWallCell : public TemplateCell {
 public:
  static constexpr std::string_view PHOTOSLIDE = "PHOTOSLIDE";
  // Where the grid starts under a background picture.
  static constexpr Points backgroundHeight = 160;

  // The photo records shown (the last data that was not null).
  const Json& imgArray() const { return imgArray_; }

 protected:
  PhotoWallCell(Application& app, std::string_view className, CellClassName tileClass);
  void load() override;
  void unload() override;
  void dataDidChange() override;
  // The address of the member's background picture, "" for none.
  virtual std::string backgroundAddress() const = 0;

 private:
  CellClassName tileClass_;
  Json imgArray_ = Json::array();
  std::shared_ptr<ListView> photoLibrary_;
};

class UserInfoPhotoCell_iPhone : public PhotoWallCell {
 public:
  static constexpr std::string_view declaredClass = "UserInfoPhotoCell_iPhone";
  explicit UserInfoPhotoCell_iPhone(Application& app);

 protected:
  std::string backgroundAddress() const override;
};

class CustomUserTopCell_iPhone : public PhotoWallCell {
 public:
  static constexpr std::string_view declaredClass = "CustomUserTopCell_iPhone";
  // The setting (and archive root key) that holds the member record shown.
  static constexpr std::string_view memberSetting = "costumUserModel";

  explicit CustomUserTopCell_iPhone(Application& app);

 protected:
  std::string backgroundAddress() const override;
};

}  // namespace qzv
