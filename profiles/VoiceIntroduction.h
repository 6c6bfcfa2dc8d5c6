// A member's voice introduction as a member page plays it: the clip is
// fetched through the transfer layer (30 s at most; only http and https
// addresses), written atomically to "tempuserAudio.mp3" of the documents
// folder, and played once on arrival by an audio player of the device. The
// page stays responsive meanwhile; a clip that arrives after its page is
// gone is dropped. A clip that cannot be fetched plays nothing and shows
// nothing; a player that cannot be made writes
// "创建播放器过程中发生错误，错误信息：<reason>" to the log and none is kept.
//
// Two play rules: `restartEachTap` (the own profile page) fetches again and
// starts from the beginning at every tap; `fetchOnce` (another member's
// page) fetches once per page, keeps the player and ignores a tap while it
// plays or while the clip is on its way.
//
// Owned by its page. Main-loop thread only.
#pragma once

#include "platform/net/HttpTransport.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace qzv {

class Application;
class AudioPlayer;

class VoiceIntroduction {
 public:
  enum class Rule { restartEachTap, fetchOnce };

  VoiceIntroduction(Application& app, Rule rule);
  ~VoiceIntroduction();
  VoiceIntroduction(const VoiceIntroduction&) = delete;
  VoiceIntroduction& operator=(const VoiceIntroduction&) = delete;

  // Plays the clip at `address` under the rule.
  void play(const std::string& address);
  // Stops and drops the player and any fetch in flight.
  void release();

  bool isPlaying() const;
  bool isFetching() const { return transfer_.has_value(); }
  bool hasPlayer() const { return player_ != nullptr; }

  // Where the fetched clip is kept.
  static std::filesystem::path filePath(const Application& app);

 private:
  void fetch(const std::string& address);
  void arrived(HttpResponse response);

  Application& app_;
  Rule rule_;
  std::unique_ptr<AudioPlayer> player_;
  std::optional<TransferId> transfer_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace qzv
