/*
 * Does the shared work of the two group forms on the board passed in. The approval switch is drawn
 * by marking both halves, lift() and lower() animate only the y of the board's view, and
 * keepPhoto() makes the upload text and stores the picture.
 */
#include "social/GroupForm.h"

#include "common/PhotoPick.h"
#include "platform/core/Application.h"
#include "platform/device/ImageFile.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/board/Board.h"
#include "platform/ui/view/Control.h"
#include "platform/ui/view/View.h"

#include <cmath>

namespace qzv {

namespace {

void moveTo(Board& board, Points top) {
  auto view = board.view();
  Rect frame = view->frame();
  frame.y = top;
  board.app().shared<Animator>().run(Animation({.duration = seconds(GroupForm::liftSeconds)}).frame(view, frame));
}

void mark(Board& board, const char* selector, bool selected) {
  ViewQuery half = board.query(selector);
  if (auto* control = half.as<Control>()) control->setSelected(selected);
  half.image(selected ? "list_icon_2.png" : "list_icon_3.png");
}

}  // namespace

void GroupForm::showApproval(Board& board, int approval) {
  mark(board, "#manButton", approval >= 1);
  mark(board, "#womenButton", approval < 1);
}

Points GroupForm::liftShift(Points fieldTop, Points viewHeight) {
  // In a view 480 high, a field at 300 gives 300 + 32 - (480 - 256) = 108; one at 150 gives -42,
  // so 0.
  const Points shift = std::trunc(fieldTop + liftMargin - (viewHeight - keyboardRoom));
  return shift >= 1 ? shift : 0;
}

void GroupForm::lift(Board& board, const View& field) {
  const Points shift = liftShift(field.frame().y, board.view()->bounds().height);
  // The target is a position, not a distance, so going from one field to the next does not add up
  // the shifts.
  if (shift >= 1) moveTo(board, -shift);
}

void GroupForm::lower(Board& board) { moveTo(board, 0); }

std::filesystem::path GroupForm::photoFile(Application& app) { return app.cachesDir() / photoFileName; }

std::optional<std::string> GroupForm::keepPhoto(Application& app, const Bitmap& picture) {
  // Encoding comes first, so a picture that cannot be encoded leaves the last stored file
  // untouched.
  auto upload = jpegBase64(picture, 1.0);
  if (!upload || !ImageFile::writePng(photoFile(app), picture)) {
    app.log().info("the picked group photo could not be kept");
    return std::nullopt;
  }
  return upload;
}

}  // namespace qzv
