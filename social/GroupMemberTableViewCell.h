// One row of a group's member list (a plain table cell, 60 points): the
// member's avatar, nick, the gender badge ("man_1.png" or "woman_1.png"
// with the age in white and the server's "/images/man.png" or
// "/images/woman.png" after it), and the "管理" button, which hands the row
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
class ImageView;
class Label;
class RemoteImageView;

class GroupMemberTableViewCell : public TableViewCell {
 public:
  static constexpr const char* identifier = "Cell";
  static constexpr Points height = 60;
  using Manage = std::function<void(const GroupMemberSections::Row&)>;

  GroupMemberTableViewCell(Application& app, Manage manage);
  static constexpr Points nickMaxWidth = 180;
  static constexpr double fontSize = 13;

  void setRow(GroupMemberSections::Row row, bool showsManage);
  const GroupMemberSections::Row& row() const { return row_; }
  Button& manageButton() const { return *manage_; }

  void layoutSubviews() override;

 private:
  bool isMan() const;

  Application& app_;
  GroupMemberSections::Row row_;
  std::shared_ptr<RemoteImageView> avatar_;
  std::shared_ptr<Label> nick_;
  std::shared_ptr<ImageView> sexBg_;
  std::shared_ptr<Label> birth_;
  std::shared_ptr<RemoteImageView> sexImg_;
  std::shared_ptr<Button> manage_;
};

}  // namespace qzv
