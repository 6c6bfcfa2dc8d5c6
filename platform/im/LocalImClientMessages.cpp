/*
 * Handles conversations and messages on top of the account's store, and passes voice recording and
 * playback to the audio device. A message to send is checked, its files are placed in the store's
 * folder, and it is stored as pending; transmit() then uploads and sends it on the transport
 * queue. The outcome returns to the main loop, where the shared message object and its stored
 * record are updated before delegates are told. Downloads take the same route. Work in flight
 * holds its own shared pointer to the store, so it finishes on the store it began with.
 */
#include "platform/im/LocalImClient.h"

#include "platform/core/OwnerOnlyFolders.h"
#include "platform/im/ImCrypto.h"
#include "platform/im/ImJsonCodec.h"
#include "platform/im/ImPicture.h"
#include "platform/im/LocalImClientParts.h"
#include "platform/im/WavFile.h"

#include <algorithm>
#include <cmath>
#include <system_error>

namespace qzv {

using namespace localim;

// ---- Conversations

std::vector<ImConversation> LocalImClient::conversations() {
  auto list = onStore<ImResult<std::vector<ImConversation>>>(
      [](ImStore& store) -> ImResult<std::vector<ImConversation>> { return store.conversations(); });
  // A failure gives an empty list, so callers cannot tell it from having no conversations.
  return list ? list.value() : std::vector<ImConversation>();
}

ImResult<ImConversation> LocalImClient::openConversation(const ImConversationId& id) {
  // Groups and users follow different rules: a group id must be a safe token, a user name must be
  // valid. user() is dereferenced only for non-groups.
  if (id.partner().empty() || (id.isGroup() ? !isSafeImToken(id.partner()) : !id.user()->isValid()))
    return invalid("invalid conversation partner");
  return onStore<ImResult<ImConversation>>([&](ImStore& store) -> ImResult<ImConversation> {
    // Added before it is read, so that opening works for a partner without any conversation yet.
    store.addConversation(id);
    return store.conversation(id);
  });
}

ImFailure LocalImClient::markAllMessagesAsRead(const ImConversationId& id) {
  return onStore<ImFailure>([&](ImStore& store) -> ImFailure {
    // Separates an unknown conversation, which is an error, from one with nothing unread, which
    // succeeds without bothering the delegates.
    if (!store.hasConversation(id)) return noConversation();
    if (store.markAllRead(id) > 0) delegates_.post([](ImClientDelegate& d) { d.didChangeUnreadCount(); });
    return std::nullopt;
  });
}

ImResult<std::vector<ImMessagePtr>> LocalImClient::loadMessagesBefore(const ImConversationId& id, std::size_t count,
                                                                      std::int64_t beforeMs) {
  using Messages = ImResult<std::vector<ImMessagePtr>>;
  return onStore<Messages>([&](ImStore& store) -> Messages {
    // Lets the caller tell an unknown conversation from one that merely has no older messages.
    if (!store.hasConversation(id)) return noConversation();
    return store.messagesBefore(id, count, beforeMs);
  });
}

ImFailure LocalImClient::removeMessage(const ImConversationId& id, const ImMessageId& message) {
  return onStore<ImFailure>([&](ImStore& store) -> ImFailure {
    if (!store.hasConversation(id)) return noConversation();
    if (!store.removeMessages(id, message)) return ImError::make(ImErrorCode::noSuchMessage, "no such message");
    // Posted whether or not the removed message was unread. The call carries no number, so
    // delegates have to read the count again themselves.
    delegates_.post([](ImClientDelegate& d) { d.didChangeUnreadCount(); });
    return std::nullopt;
  });
}

ImFailure LocalImClient::removeStoredMessage(const ImMessage& message) {
  return onStore<ImFailure>([&](ImStore& store) -> ImFailure {
    if (!store.hasConversation(message.conversation)) return noConversation();
    // Goes by the message's ImMessageKey, where removeMessage() above goes by conversation and
    // message id.
    if (!store.removeMessage(ImMessageKey::of(message)))
      return ImError::make(ImErrorCode::noSuchMessage, "no such message");
    delegates_.post([](ImClientDelegate& d) { d.didChangeUnreadCount(); });
    return std::nullopt;
  });
}

ImFailure LocalImClient::removeAllMessages(const ImConversationId& id) {
  return onStore<ImFailure>([&](ImStore& store) -> ImFailure {
    if (!store.hasConversation(id)) return noConversation();
    store.removeAllMessages(id);
    delegates_.post([](ImClientDelegate& d) { d.didChangeUnreadCount(); });
    return std::nullopt;
  });
}

ImFailure LocalImClient::removeConversation(const ImConversationId& id, bool deleteMessages) {
  return removeConversations({id}, deleteMessages);
}

ImFailure LocalImClient::removeConversations(const std::vector<ImConversationId>& ids, bool deleteMessages) {
  return onStore<ImFailure>([&](ImStore& store) -> ImFailure {
    // The whole list gets one answer: if the store returns false, the caller gets the
    // no-conversation error and delegates hear nothing.
    if (!store.removeConversations(ids, deleteMessages)) return noConversation();
    delegates_.post([](ImClientDelegate& d) { d.didChangeUnreadCount(); });
    return std::nullopt;
  });
}

// ---- Messages

ImResult<ImMessageBody> LocalImClient::prepareBody(ImMessageBody body, const ImMessageId& id, const ImStore& store) {
  // Checks the body by its type and returns it ready to store. Text and location return early; an
  // image is written by ImPicture::prepare() together with its thumbnail; voice and video leave
  // the switch and share the plain copy at the end.
  auto missing = [](const std::filesystem::path& file) {
    return ImError::make(ImErrorCode::fileMissing, "no attachment file " + file.filename().string());
  };
  // File names derive from the message id, the type and the thumbnail flag, so repeated calls give
  // the same path.
  auto target = [&](bool thumbnail) { return store.filesFolder() / fileName(id.text(), body.type, thumbnail); };
  // The caller's body may carry paths from an earlier message. uploadFiles() skips files that have
  // a remote path, so a leftover one would send the old upload instead of this file.
  body.remotePath.clear();
  body.thumbnailRemotePath.clear();
  // The files are local from the start, so fetchFile() can finish at once for an own message as
  // long as they exist.
  body.downloadState = ImDownloadState::downloaded;
  body.thumbnailDownloadState = ImDownloadState::downloaded;
  switch (body.type) {
    case ImBodyType::text:
      if (body.text.empty()) return invalid("an empty text");
      return body;
    case ImBodyType::location:
      // The finite check is needed because NaN compares false with any limit and would pass the
      // range tests. The limits themselves are allowed: latitude 90 passes, 90.5 does not.
      if (!std::isfinite(body.coordinate.latitude) || !std::isfinite(body.coordinate.longitude) ||
          std::abs(body.coordinate.latitude) > 90 || std::abs(body.coordinate.longitude) > 180)
        return invalid("a coordinate out of range");
      return body;
    case ImBodyType::image: {
      if (!isFile(body.localPath)) return missing(body.localPath);
      // Out-of-range qualities are pulled to the nearest limit, not refused: 1.7 becomes 1.0 and
      // -0.2 becomes 0.0.
      double quality = std::clamp(body.compressionQuality, 0.0, 1.0);
      auto prepared = ImPicture::prepare(body.localPath, quality, target(false), target(true));
      if (!prepared) return prepared.error();
      body.size = prepared.value().size;
      body.thumbnailSize = prepared.value().thumbnailSize;
      body.localPath = target(false);
      body.thumbnailLocalPath = target(true);
      return body;
    }
    case ImBodyType::voice: {
      auto clip = isFile(body.localPath) ? WavFile::read(body.localPath) : std::nullopt;
      // A file that exists but cannot be read as WAV ends up here too, with the same error as a
      // missing one.
      if (!clip) return missing(body.localPath);
      // Whole seconds, rounded up and at least 1: a clip of 2.1 seconds gives 3, an empty one
      // gives 1.
      body.duration = std::max(1, static_cast<int>(std::ceil(clip->seconds())));
      break;
    }
    case ImBodyType::video:
      if (!isFile(body.localPath)) return missing(body.localPath);
      break;
  }
  std::error_code error;
  // A copy makes the message independent of the caller's file, which may be moved or deleted
  // later. The error code turns a failed copy into a returned error instead of an exception.
  std::filesystem::copy_file(body.localPath, target(false), std::filesystem::copy_options::overwrite_existing, error);
  if (error) return ImError::make(ImErrorCode::storeFailed, "cannot keep the attachment: " + error.message());
  body.localPath = target(false);
  return body;
}

// Returns the message once it is stored and handed to transmit(); success here does not mean
// delivered. The outcome comes through didSendMessage(). The checks on account, extension and
// receiver run before prepareBody(), so a call refused by them leaves no files behind.
ImResult<ImMessagePtr> LocalImClient::sendMessage(const ImConversationId& to, ImMessageBody body, Json ext) {
  auto name = currentName();
  auto store = currentStore();
  if (!name || !store) return notSignedIn();
  if (!ext.is_object() && !ext.is_null()) return invalid("the extension must be a dictionary");
  if (to.isGroup() ? !isSafeImToken(to.partner()) : !to.user()->isValid())
    return invalid("invalid receiver");
  if (!to.isGroup() && *to.user() == *name) return invalid("a message to oneself");
  auto message = std::make_shared<ImMessage>();
  // The id must exist before the body is prepared, because the attachment's file names are built
  // from it.
  message->id = ImMessageId(imcrypto::randomHex(16));
  auto prepared = prepareBody(std::move(body), message->id, *store);
  if (!prepared) return prepared.error();
  message->from = *name;
  message->conversation = to;
  message->timestamp = millisecondsOf(app_.now());
  message->isRead = true;
  message->deliveryState = ImDeliveryState::pending;
  message->setExt(std::move(ext));
  message->bodies.push_back(std::move(prepared.value()));
  try {
    // Stored before sending, since the end of transmit() looks the message up and updates its
    // delivery state in the store.
    store->addMessage(*message);
  } catch (const ImDatabaseError& error) {
    app_.log().error(std::string("im: storing a sent message: ") + error.what());
    // Without a stored message nothing refers to the prepared files, so they are removed. Errors
    // in doing so are ignored; the caller gets the store error.
    std::error_code ignored;
    std::filesystem::remove(message->body().localPath, ignored);
    std::filesystem::remove(message->body().thumbnailLocalPath, ignored);
    return storeError();
  }
  transmit(message, store);
  return message;
}

ImFailure LocalImClient::resendMessage(const ImMessagePtr& message) {
  auto name = currentName();
  auto store = currentStore();
  if (!name || !store) return notSignedIn();
  // Only messages sent by the current account qualify, and transmit() needs a body to work with.
  if (!message || message->bodies.empty() || message->from != *name) return invalid("not an own message");
  try {
    // The caller may still hold a message that has since been removed from the store; such a
    // message is not sent again.
    if (!store->message(ImMessageKey::of(*message))) return ImError::make(ImErrorCode::noSuchMessage, "no such message");
  } catch (const ImDatabaseError&) {
    return storeError();
  }
  message->deliveryState = ImDeliveryState::pending;
  try {
    // No longer failed in the store: only a refusal during this send fails it again.
    store->updateDelivery(*message);
  } catch (const ImDatabaseError&) {
    return storeError();
  }
  transmit(message, store);
  return std::nullopt;
}

// Runs on the transport queue, on the queue's copy of the body, and fills in the remote paths. On
// an error the paths obtained so far remain set.
ImFailure LocalImClient::uploadFiles(ImMessageBody& body) {
  if (!body.hasFile()) return std::nullopt;
  if (queueSession_.empty()) return notSignedIn();
  // A file uploaded in an earlier attempt is not sent twice. If the picture went up but its
  // thumbnail failed, a resend uploads only the thumbnail.
  if (body.remotePath.empty()) {
    auto file = transport_->upload(queueSession_, body.localPath);
    if (!file) return file.error();
    body.remotePath = file.value();
  }
  if (body.type == ImBodyType::image && body.thumbnailRemotePath.empty()) {
    auto file = transport_->upload(queueSession_, body.thumbnailLocalPath);
    if (!file) return file.error();
    body.thumbnailRemotePath = file.value();
  }
  return std::nullopt;
}

namespace {

// What the queue did with a message: its body with the files' ids, the
// service's time of sending, or the error.
struct Transmitted {
  ImMessageBody body;
  // Empty if the send failed or the reply has no timestamp; the message then keeps the time it
  // already had.
  std::optional<std::int64_t> timestamp;
  ImFailure error;
};

}  // namespace

void LocalImClient::transmit(const ImMessagePtr& message, const std::shared_ptr<ImStore>& store) {
  // The queue works on copies: the message itself changes on the main loop only.
  Json params = conversationParams(message->conversation);
  params["id"] = message->id.text();
  params["ext"] = message->ext();
  // The client may be gone by the time the posted step runs, so the step checks this before
  // touching the message.
  std::weak_ptr<bool> alive = alive_;
  MainLoop& loop = app_.loop();
  auto send = [this, alive, &loop, message, body = message->body(), params]() mutable {
    // Posted to the main loop because the queue must not change the message, and posted ahead of
    // the upload so that the state shows while files are on their way.
    loop.post([alive, message] {
      if (alive.lock()) message->deliveryState = ImDeliveryState::delivering;
    });
    // This moves the lambda's own body out, so the lambda is good for a single run.
    Transmitted sent{std::move(body), std::nullopt, std::nullopt};
    sent.error = uploadFiles(sent.body);
    if (sent.error) return sent;
    // The wire form is built only after the upload, since the remote paths are not known earlier.
    params["body"] = imjson::bodyToWire(sent.body);
    auto reply = callOnQueue("message.send", params);
    if (!reply) sent.error = reply.error();
    else sent.timestamp = intAt(reply.value(), "timestamp");
    return sent;
  };
  onTransport(std::move(send), [this, message, store](const Transmitted& sent) {
    ImMessageBody& body = message->body();
    // Copied back even after a failure, so that resendMessage() can skip the files that did get
    // through.
    body.remotePath = sent.body.remotePath;
    body.thumbnailRemotePath = sent.body.thumbnailRemotePath;
    // The service's time replaces the local clock reading from sendMessage().
    if (sent.timestamp) message->timestamp = *sent.timestamp;
    ImFailure error = sent.error;
    // A refusal of the server can overtake the answer to the send: the
    // message then stays failed, as failDelivery() stored and reported it.
    bool refused = false;
    message->deliveryState = error ? ImDeliveryState::failed : ImDeliveryState::delivered;
    try {
      if (!error) {
        // The stored state has to be read before updateDelivery() overwrites it. If the message
        // was removed meanwhile, there is no stored state and the send counts as not refused.
        ImMessagePtr stored = store->message(ImMessageKey::of(*message));
        refused = stored && stored->deliveryState == ImDeliveryState::failed;
        if (refused) message->deliveryState = ImDeliveryState::failed;
      }
      store->updateDelivery(*message);
    } catch (const ImDatabaseError& failure) {
      // A store error is only logged; delegates still learn how the send itself went.
      app_.log().error(std::string("im: storing a send outcome: ") + failure.what());
    }
    if (refused) return;
    if (error) error->messageId = message->id.text();
    logLine(error ? "send failed: " + error->description : "sent " + message->id.text());
    // A failure produces two calls, didSendMessage() with the error and then
    // didFailToSendMessage(); a success produces only the first.
    delegates_.post([message, error](ImClientDelegate& d) {
      d.didSendMessage(message, error);
      if (error) d.didFailToSendMessage(message->conversation, *error);
    });
  });
}

void LocalImClient::sendReadAck(const ImMessagePtr& message) {
  if (!message) return;
  auto name = currentName();
  auto store = currentStore();
  // Own messages are not acknowledged. This method has no callback, so these cases end silently.
  if (!name || !store || message->from == *name) return;
  Json params{{"id", message->id.text()}, {"from", message->from.text()}};
  callService("message.ack", std::move(params), [this, message, store](const ImResult<Json>& reply) {
    if (!reply) {
      logLine("read acknowledgement failed: " + reply.error().description);
      return;
    }
    // Marked only after the service has accepted the acknowledgement, so a failed one can be tried
    // again.
    message->isReadAcked = true;
    try {
      store->setReadAcked(ImMessageKey::of(*message));
    } catch (const ImDatabaseError& error) {
      app_.log().error(std::string("im: storing an acknowledgement: ") + error.what());
    }
  });
}

void LocalImClient::fetchAttachment(const ImMessagePtr& message, MessageDone done) {
  fetchFile(message, false, std::move(done));
}

void LocalImClient::fetchThumbnail(const ImMessagePtr& message, MessageDone done) {
  fetchFile(message, true, std::move(done));
}

void LocalImClient::fetchFile(const ImMessagePtr& message, bool thumbnail, MessageDone done) {
  // Used for the outcomes known without a download. They reach done through later(), and
  // didChangeAttachmentState() is not posted for them.
  auto finish = [this, message, done](const ImFailure& error) {
    later([message, done, error] {
      if (done) done(message, error);
    });
  };
  auto store = currentStore();
  if (!store) return finish(notSignedIn());
  // The order matters: the null and empty checks guard the body() calls after them. Only images
  // have a thumbnail to fetch.
  if (!message || message->bodies.empty() || !message->body().hasFile() ||
      (thumbnail && message->body().type != ImBodyType::image))
    return finish(invalid("the message has no such file"));
  const ImMessageBody& body = message->body();
  const auto& local = thumbnail ? body.thumbnailLocalPath : body.localPath;
  auto state = thumbnail ? body.thumbnailDownloadState : body.downloadState;
  // The state alone is not enough: if the file has been deleted from disk, it is downloaded again.
  if (state == ImDownloadState::downloaded && isFile(local)) return finish(std::nullopt);
  // Destination and remote path are worked out here and captured by value, so the download on the
  // queue does not read the message.
  auto destination = store->filesFolder() / fileName(receivedFileStem(*message), body.type, thumbnail);
  std::string remote = thumbnail ? body.thumbnailRemotePath : body.remotePath;
  auto download = [this, remote, destination]() -> ImFailure {
    if (queueSession_.empty()) return notSignedIn();
    // Happens, for example, with an own message whose upload failed and whose local file is gone.
    if (remote.empty()) return ImError::make(ImErrorCode::fileMissing, "the file was never uploaded");
    return transport_->download(queueSession_, remote, destination);
  };
  onTransport(std::move(download), [this, message, thumbnail, destination, store, done](const ImFailure& error) {
    ImMessageBody& body = message->body();
    (thumbnail ? body.thumbnailDownloadState : body.downloadState) =
        error ? ImDownloadState::failed : ImDownloadState::downloaded;
    // The local path changes only on success. A failure records the failed state and keeps the old
    // path, and both outcomes are stored.
    if (!error) (thumbnail ? body.thumbnailLocalPath : body.localPath) = destination;
    try {
      store->updateBody(ImMessageKey::of(*message), body);
    } catch (const ImDatabaseError& failure) {
      app_.log().error(std::string("im: storing a download: ") + failure.what());
    }
    delegates_.post([message, error](ImClientDelegate& d) { d.didChangeAttachmentState(message, error); });
    if (done) done(message, error);
  });
}

ImFailure LocalImClient::updateMessageExtension(const ImMessagePtr& message) {
  if (!message) return invalid("no message");
  // Writes the message's current extension to the store and sends nothing to the service. Null is
  // accepted alongside an object and stands for no extension.
  const Json& ext = message->ext();
  if (!ext.is_object() && !ext.is_null()) return invalid("the extension must be a dictionary");
  return onStore<ImFailure>([&](ImStore& store) -> ImFailure {
    if (!store.updateExtension(ImMessageKey::of(*message), ext))
      return ImError::make(ImErrorCode::noSuchMessage, "no such message");
    return std::nullopt;
  });
}

// ---- Voice and the audio device

ImFailure LocalImClient::startRecording() {
  auto store = currentStore();
  if (!store) return notSignedIn();
  auto folder = store->folder() / "voice";
  std::error_code error;
  error = createOwnerOnlyFolders(folder);
  // A random name keeps a new recording from overwriting an earlier one.
  auto file = folder / (imcrypto::randomHex(8) + ".wav");
  if (auto failure = audio_->startRecording(file)) return failure;
  // Set only once the device has started, because stopRecording() takes the file from here.
  recordingFile_ = file;
  return std::nullopt;
}

void LocalImClient::stopRecording(VoiceDone done) {
  auto length = audio_->stopRecording();
  auto file = recordingFile_;
  // Cleared whatever the outcome, so a second stop finds no file and cannot return the same
  // recording again.
  recordingFile_.reset();
  ImResult<ImVoice> outcome = [&]() -> ImResult<ImVoice> {
    if (!length) return length.error();
    // Under one second is refused and the file deleted: 0.9 fails, 1.0 gives a duration of 1, and
    // 2.3 is rounded up to 3 below.
    if (length.value() < 1.0 || !file) {
      std::error_code ignored;
      if (file) std::filesystem::remove(*file, ignored);
      return ImError::make(ImErrorCode::recordingTooShort, "the recording is too short");
    }
    return ImVoice{*file, "voice.wav", static_cast<int>(std::ceil(length.value()))};
  }();
  delegates_.postCompletion([done, outcome] { call<ImResult<ImVoice>>(done, outcome); });
}

void LocalImClient::playVoice(const ImVoice& voice, Done finished) {
  // The device receives the callback for the end of playback; if playback cannot start, the
  // callback gets the error from here instead.
  if (auto error = audio_->play(voice.localPath, finished))
    delegates_.postCompletion([finished, error] { call<ImFailure>(finished, error); });
}

void LocalImClient::playNewMessageSound() {
  later([this] { audio_->playAlertSound(); });
}

void LocalImClient::playVibration() {
  later([this] { audio_->vibrate(); });
}

void LocalImClient::audioDeviceDidChangeProximity(bool isNear) {
  delegates_.postDevice([isNear](ImDeviceDelegate& d) { d.didChangeProximity(isNear); });
}

void LocalImClient::audioDeviceDidInterruptRecording() {
  // Only reports the interruption. recordingFile_ stays set, so a stopRecording() afterwards still
  // finds the file.
  delegates_.postDevice([](ImDeviceDelegate& d) { d.didInterruptRecording(); });
}

}  // namespace qzv
