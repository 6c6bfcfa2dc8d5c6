/*
 * Keeps the one voice model that counts as playing and, separately, the pictures last given to the
 * photo browser. Preparing a model moves the playing state and reports the old and new model to
 * the callback so both rows can be redrawn. Starting the sound is left to the caller, who acts on
 * the returned bool.
 */
#include "chat/MessageReadManager.h"

#include "chat/ChatExtension.h"
#include "platform/core/Application.h"
#include "platform/im/ImClient.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/photo/PhotoBrowser.h"
#include "platform/ui/window/Window.h"

namespace qzv {

namespace {

// Matches the voice type number listed in MessageModel.h.
constexpr int kVoice = 5;

void markShowTab(Application& app) { app.shared<SettingsStore>().setPlain("showTab", Json("chat")); }

}  // namespace

MessageReadManager::MessageReadManager(Application& app) : app_(app) {}

bool MessageReadManager::prepareMessageAudioModel(const MessageModelPtr& model, const UpdateView& completion) {
  if (!model || model->type != kVoice) return false;
  MessageModelPtr previous = current_;
  current_ = model;
  // A second tap on the playing clip lands here: state is cleared and the client stopped before
  // the callback runs, which gets null as the new model.
  if (model->isPlaying) {
    model->isPlaying = false;
    current_ = nullptr;
    if (ImClient* im = app_.find<ImClient>()) im->stopPlayingVoice();
    if (completion) completion(previous, nullptr);
    return false;
  }
  model->isPlaying = true;
  // The comparison matters when the same model is started again; without it the flag just set
  // would be cleared.
  if (previous && previous != model) previous->isPlaying = false;
  if (!model->isPlayed) {
    model->isPlayed = true;
    const ImMessagePtr& message = model->message;
    // The extension is saved only if it is an object not yet marked played; otherwise just the
    // model changes.
    if (message && message->ext().is_object() && !ChatExtension::isPlayed(message->ext())) {
      message->setExt(ChatExtension::withPlayed(message->ext(), true));
      if (ImClient* im = app_.find<ImClient>()) im->updateMessageExtension(message);
    }
  }
  if (completion) completion(previous, model);
  return true;
}

MessageModelPtr MessageReadManager::stopMessageAudioModel() {
  // Changes state only and does not call the client, so the caller has to stop the sound.
  if (!current_ || current_->type != kVoice) return nullptr;
  MessageModelPtr stopped = current_->isPlaying ? current_ : nullptr;
  current_->isPlaying = false;
  current_ = nullptr;
  return stopped;
}

ImageRef MessageReadManager::photoAtIndex(std::size_t index) const {
  return index < photos_.size() ? photos_[index] : ImageRef();
}

void MessageReadManager::showBrowserWithImages(std::vector<ImageRef> images) {
  // An empty list keeps the earlier pictures, so the browser shows those again if there are any.
  if (!images.empty()) photos_ = std::move(images);
  markShowTab(app_);
  ViewController* root = app_.shared<Window>().rootViewController();
  if (!root || photos_.empty()) return;
  auto browser = PhotoBrowser::make(app_, photos_, 0);
  browser->setTransitionStyle(TransitionStyle::crossDissolve);
  browser->setClosesAfterFailedSave(true);
  // Captures the Application rather than the manager, because the callback runs later, when the
  // browser closes.
  browser->setWillClose([&app = app_] { markShowTab(app); });
  root->present(browser, true);
}

}  // namespace qzv
