/*
 * play() applies the rule, fetch() starts the transfer, and arrived() stores the clip and makes
 * the player. A value in transfer_ means a clip is on its way and player_ means one is ready;
 * release() clears both.
 */
#include "profiles/VoiceIntroduction.h"

#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/device/AtomicFile.h"
#include "platform/device/AudioDevice.h"
#include "platform/device/AudioPlayer.h"

namespace qzv {

namespace {

constexpr Duration fetchTimeout = seconds(30);

bool isWebAddress(const std::string& address) {
  return address.starts_with("http://") || address.starts_with("https://");
}

}  // namespace

VoiceIntroduction::VoiceIntroduction(Application& app, Rule rule) : app_(app), rule_(rule) {}

VoiceIntroduction::~VoiceIntroduction() { release(); }

std::filesystem::path VoiceIntroduction::filePath(const Application& app) {
  return app.documentsDir() / "tempuserAudio.mp3";
}

bool VoiceIntroduction::isPlaying() const { return player_ && player_->isPlaying(); }

void VoiceIntroduction::play(const std::string& address) {
  if (rule_ == Rule::fetchOnce) {
    if (isFetching() || isPlaying()) return;
    // A player that has finished is started again without a new fetch. After a failed fetch there
    // is none, so the next tap fetches again.
    if (player_) {
      player_->play();
      return;
    }
  } else {
    // The earlier fetch is cancelled first, since transfer_ can hold only one.
    release();
  }
  fetch(address);
}

void VoiceIntroduction::release() {
  if (transfer_) {
    if (auto* transport = app_.find<HttpTransport>()) transport->cancel(*transfer_);
    transfer_.reset();
  }
  if (player_) player_->stop();
  player_.reset();
}

void VoiceIntroduction::fetch(const std::string& address) {
  auto* transport = app_.find<HttpTransport>();
  // Returning here leaves transfer_ empty, so isFetching() stays false.
  if (!transport || !isWebAddress(address)) return;
  HttpRequest request;
  request.url = address;
  request.timeout = fetchTimeout;
  std::weak_ptr<bool> alive = alive_;
  transfer_ = transport->start(std::move(request), [this, alive](HttpResponse response) {
    // alive_ is destroyed with this object, so the weak pointer must be tested before any member
    // is touched.
    if (alive.expired()) return;
    // Cleared before the result is examined, so a failed clip does not leave isFetching() true and
    // block later taps under fetchOnce.
    transfer_.reset();
    arrived(std::move(response));
  });
}

void VoiceIntroduction::arrived(HttpResponse response) {
  if (!response.isOk()) return;
  // The path is the same for each clip, so a new one replaces the last.
  const auto file = AtomicFile::write(filePath(app_), response.body);
  if (!file) return;
  auto* device = app_.find<AudioDevice>();
  if (!device) return;
  auto made = device->makePlayer(file.value());
  if (!made) {
    app_.log().info("创建播放器过程中发生错误，错误信息：" + made.error());
    return;
  }
  player_ = std::move(made).value();
  player_->setNumberOfLoops(0);
  player_->prepareToPlay();
  player_->play();
}

}  // namespace qzv
