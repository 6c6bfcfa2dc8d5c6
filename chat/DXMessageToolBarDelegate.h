// What the chat input bar tells its delegate (the conversation screen),
// which it holds without owning. Only the height change must be answered;
// the rest do nothing unless overridden. Main-loop thread only.
#pragma once

#include <string>

namespace qzv {

class DXRecordView;
class TextView;

class DXMessageToolBarDelegate {
 public:
  virtual ~DXMessageToolBarDelegate() = default;
  // The bar's new total height (control row plus what lies under it).
  virtual void didChangeFrameToHeight(double height) = 0;
  virtual void didStyleChangeToRecord(bool /*recording*/) {}
  virtual void inputTextViewWillBeginEditing(TextView& /*input*/) {}
  virtual void inputTextViewDidBeginEditing(TextView& /*input*/) {}
  // The whole text, on the return key or the face panel's send button.
  virtual void didSendText(const std::string& /*text*/) {}
  // The hold-to-talk button's touches, each with the recording overlay.
  virtual void didStartRecordingVoiceAction(DXRecordView& /*overlay*/) {}
  virtual void didCancelRecordingVoiceAction(DXRecordView& /*overlay*/) {}
  virtual void didFinishRecoingVoiceAction(DXRecordView& /*overlay*/) {}
  virtual void didDragOutsideAction(DXRecordView& /*overlay*/) {}
  virtual void didDragInsideAction(DXRecordView& /*overlay*/) {}
};

}  // namespace qzv
