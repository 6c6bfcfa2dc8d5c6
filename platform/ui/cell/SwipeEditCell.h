// A swipe-to-delete row: its template holds an inner row (a `cell`
// element, found by id and not owned here) in front of a delete button at
// the right edge (a `button` whose id and signal are the same name). A
// left swipe slides the inner row 60 points to the left in 0.2 s and
// uncovers the button; a right swipe slides it back; up and down swipes
// change nothing, and each row slides on its own. The button's
// signal becomes the row's own signal, raised from the row with its data.
// Setting the row's data sets the same data on the inner row; new data
// closes an open row.
//
// Subclasses name the inner row's id, the button's signal and the signal
// raised, and declare their class (whose template is used):
//   MessageEditCell_iPhone(Application& app)
//       : SwipeEditCell(app, {"chatCell", "delChat", "DELCHAT"}) { declareClass(declaredClass); }
//
// Owned by its list. Main-loop thread only.
#pragma once

#include "platform/ui/cell/TemplateCell.h"
#include "platform/ui/gesture/SwipeGesture.h"

#include <string>

namespace qzv {

class SwipeEditCell : public TemplateCell {
 public:
  static constexpr Points revealWidth = 60;
  static constexpr double slideSeconds = 0.2;

  struct Names {
    std::string innerId;       // the inner row's element id, without "#"
    std::string deleteSignal;  // the delete button's signal
    std::string raisedSignal;  // what the row raises for it
  };

  // The inner row, or null when the template lacks it.
  TemplateCell* innerCell();
  // Whether the inner row is slid aside (or sliding there).
  bool isOpen() const { return open_; }

  // Slides the inner row for a swipe in `direction`.
  void handleSwipeFrom(SwipeDirection direction);

 protected:
  SwipeEditCell(Application& app, Names names);

  void load() override;
  void dataDidChange() override;
  void layoutDidFinish() override;

 private:
  void slide(bool open);
  Rect innerFrame(bool open) const;

  Names names_;
  bool open_ = false;
  Json shownData_;
};

}  // namespace qzv
