/*
 * Lays a delete badge over the remark tile and ties its visibility to the editing state kept by
 * the base class.
 */
#include "imadmin/ContactView.h"

#include "platform/ui/view/Button.h"
#include "platform/ui/view/ImageView.h"

namespace qzv {

ContactView::ContactView(Rect frame) : EMRemarkImageView(frame), deleteButton_(View::make<Button>()) {
  const Rect picture = imageView().frame();
  // With a picture ending at 70 the badge spans 50 to 80, so it reaches 10 points past the edge.
  deleteButton_->setFrame({picture.maxX() - 20, 3, 30, 30});
  deleteButton_->setImage(ImageRef::bundle("group_invitee_delete"), ControlState::normal);
  deleteButton_->setId("tileDelete");
  deleteButton_->setHidden(true);
  deleteButton_->addAction(ControlEvent::touchUpInside, [this] { deleteTapped(); });
  addSubview(deleteButton_);
}

void ContactView::setEditing(bool editing) {
  if (editing == isEditing()) return;
  EMRemarkImageView::setEditing(editing);
  deleteButton_->setHidden(!editing);
}

void ContactView::deleteTapped() {
  // The index is read at the tap, so a renumbered tile reports its current position.
  if (deleteContact_) deleteContact_(index());
}

}  // namespace qzv
