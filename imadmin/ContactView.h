// A name tile of the group screens: an EMRemarkImageView with a delete badge
// (a 30 × 30 "group_invitee_delete" button near the picture's top right,
// hidden unless editing). Tapping the badge runs deleteContact with the
// tile's index; nothing happens without one.
//
// Owned by its superview. Main-loop thread only.
#pragma once

#include "imadmin/EMRemarkImageView.h"

#include <functional>
#include <memory>

namespace qzv {

class Button;

class ContactView : public EMRemarkImageView {
 public:
  explicit ContactView(Rect frame);

  void setEditing(bool editing);
  void setDeleteContact(std::function<void(int)> deleteContact) { deleteContact_ = std::move(deleteContact); }
  Button& deleteButton() const { return *deleteButton_; }
  // As a tap on the badge.
  void deleteTapped();

 private:
  std::shared_ptr<Button> deleteButton_;
  std::function<void(int)> deleteContact_;
};

}  // namespace qzv
