// What the chat's more panel asks of its delegate (the conversation
// screen), each with the panel. The last two have no button.
// Main-loop thread only.
#pragma once

namespace qzv {

class DXChatBarMoreView;

class DXChatBarMoreViewDelegate {
 public:
  virtual ~DXChatBarMoreViewDelegate() = default;
  virtual void moreViewTakePicAction(DXChatBarMoreView& moreView) = 0;
  virtual void moreViewPhotoAction(DXChatBarMoreView& moreView) = 0;
  virtual void moreViewVideoAction(DXChatBarMoreView& moreView) = 0;
  virtual void moreViewLocationAction(DXChatBarMoreView& moreView) = 0;
  virtual void moreViewAudioCallAction(DXChatBarMoreView& moreView) = 0;
  virtual void moreGiftAction(DXChatBarMoreView& moreView) = 0;
};

}  // namespace qzv
