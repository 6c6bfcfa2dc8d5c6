// What a screen implements to hear which button of its AlertDialog the
// person chose. Held weakly by the alert. Main-loop thread only.
#pragma once

namespace qzv {

class AlertDialog;

class AlertDialogDelegate {
 public:
  virtual ~AlertDialogDelegate() = default;
  // Runs after the alert closed; the cancel button, when there is one, is 0.
  virtual void alertViewClickedButtonAtIndex(AlertDialog& alert, int buttonIndex) = 0;
};

}  // namespace qzv
