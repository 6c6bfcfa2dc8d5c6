// The photo strip of the group page: the backdrop "toppic.png" and a list
// of 4 columns with one UserGroupDetailTopPhotoCell_iPhone per photo of its
// data (the record's group_imgs). A tapped tile makes the strip raise
// SHOWPHOTOSLIDE with that photo record.
//
// Owned by the page's list. Main-loop thread only.
#pragma once

#include "platform/ui/cell/TemplateCell.h"

#include <memory>

namespace qzv {

class ListView;

class UserGroupDetailPhotoCell_iPhone : public TemplateCell {
 public:
  static constexpr std::string_view declaredClass = "UserGroupDetailPhotoCell_iPhone";
  static constexpr std::string_view SHOWPHOTOSLIDE = "SHOWPHOTOSLIDE";
  static constexpr Points height = 220;

  explicit UserGroupDetailPhotoCell_iPhone(Application& app);

 protected:
  void load() override;
  void dataDidChange() override;

 private:
  std::shared_ptr<ListView> photos_;
};

}  // namespace qzv
