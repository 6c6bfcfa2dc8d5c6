// Which voice message of the chat plays: one at a time. Preparing a voice
// model stops it when it plays (the client stops playing) or makes it the
// one that plays, the previous one no longer playing, and marks a clip not
// played before as played, saving "isPlayed" into the message's extension
// through the client (once). Also shows chat pictures in the photo browser
// (nothing in the client calls it), writing the plain setting "showTab" =
// "chat" when it shows and each time it closes.
//
// One per Application (app.shared<MessageReadManager>()). Main-loop thread only.
#pragma once

#include "chat/MessageModel.h"
#include "platform/ui/view/ImageRef.h"

#include <functional>
#include <memory>
#include <vector>

namespace qzv {

class Application;
class PhotoBrowser;

class MessageReadManager {
 public:
  // (the model that played before or null, the model that plays now or null)
  using UpdateView = std::function<void(const MessageModelPtr&, const MessageModelPtr&)>;

  explicit MessageReadManager(Application& app);
  MessageReadManager(const MessageReadManager&) = delete;
  MessageReadManager& operator=(const MessageReadManager&) = delete;

  // Whether playback of `model` should start (see above); false for a model
  // that is no voice message, which changes nothing and calls nothing.
  bool prepareMessageAudioModel(const MessageModelPtr& model, const UpdateView& completion);
  // Ends the playing state: the voice model that was playing, or null.
  MessageModelPtr stopMessageAudioModel();
  const MessageModelPtr& audioMessageModel() const { return current_; }

  // Presents `images` (pictures or addresses) in the photo browser over the window's root.
  void showBrowserWithImages(std::vector<ImageRef> images);
  const std::vector<ImageRef>& photos() const { return photos_; }
  // The browser's data: the number of photos and one of them (none out of range).
  std::size_t numberOfPhotos() const { return photos_.size(); }
  ImageRef photoAtIndex(std::size_t index) const;

 private:
  Application& app_;
  MessageModelPtr current_;
  std::vector<ImageRef> photos_;
};

}  // namespace qzv
