// The result row of the add-friend screen: a BaseTableViewCell with the
// "add" mark 60 points left of its right edge, centred vertically. The mark
// is no button: a tap on the row does the work.
//
// Owned by its table. Main-loop thread only.
#pragma once

#include "imadmin/BaseTableViewCell.h"

#include <memory>
#include <string>

namespace qzv {

class AddFriendCell : public BaseTableViewCell {
 public:
  static constexpr std::string_view declaredClass = "AddFriendCell";
  static constexpr std::string_view identifier = "AddFriendCell";

  explicit AddFriendCell(Application& app);

  Label& addLabel() const { return *addLabel_; }

  void layoutSubviews() override;

 private:
  std::shared_ptr<Label> addLabel_;
};

}  // namespace qzv
