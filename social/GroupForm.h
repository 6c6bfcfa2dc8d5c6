// What the group creation and the group editor share: the approval switch
// ("#manButton" selected: joining needs the owner's approval, 1;
// "#womenButton": it does not, 0; "list_icon_2.png" marks the selected
// half, "list_icon_3.png" the other), the lift of the board above the
// keyboard while a field is edited, and the file that keeps the last photo
// either board picked.
//
// Free of state. Main-loop thread only.
#pragma once

#include "platform/ui/view/Geometry.h"

#include <filesystem>
#include <optional>
#include <string>

namespace qzv {

class Application;
class Bitmap;
class Board;
class View;

class GroupForm {
 public:
  static constexpr Points liftMargin = 32;
  static constexpr Points keyboardRoom = 256;
  static constexpr double liftSeconds = 0.3;
  static constexpr const char* photoFileName = "userGroupPhoto.png";

  // Selects the half of the switch for `approval` (1 or more: "#manButton").
  static void showApproval(Board& board, int approval);

  // How far a board `viewHeight` high moves up for a field whose top lies at
  // `fieldTop` in its parent: the field's top + 32 - (height - 256), cut
  // to whole points; 0 when that is below 1.
  static Points liftShift(Points fieldTop, Points viewHeight);
  // Moves the board's view up by liftShift for `field`, in 0.3 s, when it is 1 or more.
  static void lift(Board& board, const View& field);
  // Moves the board's view back to the top, in 0.3 s.
  static void lower(Board& board);

  // "userGroupPhoto.png" in the caches folder.
  static std::filesystem::path photoFile(Application& app);
  // Keeps a picked photo in photoFile and returns its upload form (JPEG at
  // quality 1.0 in Base64); none, with nothing written, when either fails.
  static std::optional<std::string> keepPhoto(Application& app, const Bitmap& picture);
};

}  // namespace qzv
