// What a screen implements to hear which choice of its ChoiceSheet the
// person made. Held weakly by the sheet. Main-loop thread only.
#pragma once

namespace qzv {

class ChoiceSheet;

class ChoiceSheetDelegate {
 public:
  virtual ~ChoiceSheetDelegate() = default;
  // Runs after the sheet closed, with the choice's index (order of addChoice).
  virtual void choiceSheetClickedButtonAtIndex(ChoiceSheet& sheet, int index) = 0;
};

}  // namespace qzv
