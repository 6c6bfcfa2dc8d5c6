// One row of a group's member list (a plain table cell, 60 points): the
// member's avatar, nick and age, and the "管理" button, which hands the row
// (member and its section's role) to the manage callback.
//
// Owned by its table. Main-loop thread only.
#pragma once

#include "platform/ui/table/TableViewCell.h"
#include "social/GroupMemberSections.h"

#include <functional>
#include <memory>

namespace qzv {

class Application;
class Button;
class RemoteImageView;

class GroupMemberTableViewCell : public TableViewCell {
 public:
  static constexpr const char* identifier = "Cell";
  static constexpr Points height = 60;
  using Manage = std::function<void(const GroupMemberSections::Row&)>;

  GroupMemberTableViewCell(Application& app, Manage manage);

  void setRow(GroupMemberSections::Row row, bool showsManage);
  const GroupMemberSections::Row& row() const { return row_; }
  Button& manageButton() const { return *manage_; }

  void layoutSubviews() override;

 private:
  GroupMemberSections::Row row_;
  std::shared_ptr<RemoteImageView> avatar_;
  std::shared_ptr<Button> manage_;
};

}  // namespace qzv
