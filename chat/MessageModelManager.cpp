/*
 * Turns an instant message into the flat model a chat row shows. Common fields are copied first,
 * since the side decides how a picture is filled in, and then the first body's type selects the
 * rest. Building is not free of side effects: picture files are decoded on the calling thread, and
 * a voice message without an extension is changed and saved.
 */
#include "chat/MessageModelManager.h"

#include "chat/ChatExtension.h"
#include "chat/ConvertToCommonEmoticonsHelper.h"
#include "platform/im/ImClient.h"
#include "platform/ui/image/ImageDecoder.h"

namespace qzv {

namespace {

// An empty path gives an empty picture without asking the decoder.
ImageRef pictureOf(const std::filesystem::path& file) {
  if (file.empty()) return {};
  return ImageRef::memory(ImageDecoder::decodeFile(file));
}

}  // namespace

MessageModelPtr MessageModelManager::modelWithMessage(ImClient& client, const ImMessagePtr& message) {
  auto model = std::make_shared<MessageModel>();
  const ImMessageBody& body = message->body();
  model->isRead = message->isRead;
  model->messageBody = body;
  model->message = message;
  model->type = static_cast<int>(body.type);
  std::optional<ImLoginInfo> login = client.loginInfo();
  // With nobody signed in, every message counts as received, even one the member sent.
  model->isSender = login && login->username.text() == message->from.text();
  model->isPlaying = false;
  model->isChatGroup = message->isGroup();
  // In a group chat the sender's name comes from groupSenderName() instead of "from".
  model->username = message->isGroup() ? message->groupSenderName().text() : message->from.text();

  switch (body.type) {
    case ImBodyType::text:
      model->content = ConvertToCommonEmoticonsHelper::convertToSystemEmoticons(body.text);
      break;
    case ImBodyType::image:
      model->thumbnailSize = body.thumbnailSize;
      model->size = body.size;
      model->localPath = body.localPath.string();
      model->thumbnailImage = pictureOf(body.thumbnailLocalPath);
      // An own picture shows its thumbnail at once, while a received one carries the remote
      // address to load from.
      if (model->isSender)
        model->image = model->thumbnailImage;
      else
        model->imageRemoteURL = body.remotePath;
      break;
    case ImBodyType::video:
      // A video body's one size serves for both sizes, and localPath names the thumbnail file, not
      // the clip.
      model->thumbnailSize = body.size;
      model->size = body.size;
      model->localPath = body.thumbnailLocalPath.string();
      model->thumbnailImage = pictureOf(body.thumbnailLocalPath);
      model->image = model->thumbnailImage;
      break;
    case ImBodyType::location:
      model->address = body.address;
      model->latitude = body.coordinate.latitude;
      model->longitude = body.coordinate.longitude;
      break;
    case ImBodyType::voice:
      model->time = body.duration;
      model->chatVoice = body.voice();
      // An extension that is already an object is only read, so other keys in it survive.
      // Otherwise a new one with the unplayed mark is set on the message and then saved through
      // the client.
      if (message->ext().is_object()) {
        model->isPlayed = ChatExtension::isPlayed(message->ext());
      } else {
        message->setExt(ChatExtension::withPlayed(Json(), false));
        client.updateMessageExtension(message);
      }
      model->localPath = body.localPath.string();
      model->remotePath = body.remotePath;
      break;
  }
  return model;
}

}  // namespace qzv
