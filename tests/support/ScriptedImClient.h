// A scriptable ImClient for screen tests. It keeps conversations, messages,
// buddies and groups in memory and answers like the real client, while the
// test scripts what the service would do: sign-in outcomes (waiting and
// automatic), messages, offline batches and receipts arriving, a failure of
// the next call of any operation, and when completions come: posted at once,
// after a delay on the manual clock, or only when released. Every call is
// recorded with its arguments, so a test can assert what went to the client.
//
// Install it with app.install<ImClient>(std::make_shared<ScriptedImClient>(app)).
// Main loop, except the operations ImClient marks "any thread".
#pragma once

#include "platform/core/Application.h"
#include "platform/im/ImClient.h"
#include "platform/im/ImDelegates.h"

#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace qzv::test {

class ScriptedImClient final : public ImClient {
 public:
  struct Call {
    std::string operation;  // the ImClient operation's name, e.g. "sendMessage"
    Json arguments;
  };
  enum class Timing { posted, delayed, held };

  explicit ScriptedImClient(Application& app);
  ScriptedImClient(const ScriptedImClient&) = delete;
  ScriptedImClient& operator=(const ScriptedImClient&) = delete;

  // ---- What the test scripts

  // The outcome of the next waiting or asynchronous sign-in; without one a
  // sign-in succeeds as the name given.
  void scriptLogin(ImResult<ImLoginInfo> outcome);
  // What the automatic sign-in of didFinishLaunching reports: first `will`,
  // then (as a completion) `did`. Without a script, launching starts nothing.
  void scriptAutoLogin(ImResult<ImLoginInfo> will, ImResult<ImLoginInfo> did);
  // The next call of `operation` fails with `error`. "sendMessage" refuses at
  // once; "deliverMessage" lets the send start and then fail.
  void failNext(std::string operation, ImError error);
  // When completions and delivery outcomes come; `delay` for Timing::delayed.
  void setTiming(Timing timing, Duration delay = Duration::zero());
  // Runs the held completions in the order they were held.
  void releaseHeld();
  std::size_t heldCount() const { return held_.size(); }

  void setSignedIn(const std::optional<ImUserName>& name);
  void setBuddies(std::vector<ImBuddy> buddies);
  // A group the client knows (for fetches and operations); joined when the
  // signed-in member is among its occupants or `joined` is set.
  void addGroup(ImGroup group, bool joined);
  void setPushOptions(ImPushOptions options);
  // What moveDataToNewDatabase answers (false unless set).
  void setMovesData(bool moves) { movesData_ = moves; }
  void setRecordingLevel(double level) { recordingLevel_ = level; }
  void setRecordedDuration(int seconds) { recordedDuration_ = seconds; }

  // ---- What arrives from the service

  // Stores a received message (unread) and reports it.
  ImMessagePtr receive(ImMessage message);
  // Stores messages and reports them as an offline batch.
  void receiveOffline(std::vector<ImMessage> messages);
  // A read receipt for a sent message.
  void receiveReceipt(const ImMessageId& id, const ImUserName& reader);
  // Any other report.
  void raise(std::function<void(ImClientDelegate&)> report) { delegates_.post(std::move(report)); }
  void raiseDevice(std::function<void(ImDeviceDelegate&)> report) { delegates_.postDevice(std::move(report)); }

  // ---- What the test reads

  std::vector<Call> calls() const;
  std::vector<Call> callsOf(std::string_view operation) const;
  void clearCalls();
  std::size_t delegateCount() const { return delegates_.count(); }

  // ---- ImClient

  ImFailure registerApp(const ImAppRegistration& registration) override;
  void setAutoFetchBuddyList(bool enabled) override;
  void handleAppEvent(ImAppEvent event) override;
  void registerDeviceToken(std::span<const std::uint8_t> token) override;
  void didFailToRegisterForRemoteNotifications(const std::string& reason) override;
  bool moveDataToNewDatabase() override;
  bool loadDataFromDatabase() override;

  void addDelegate(ImClientDelegate& delegate) override { delegates_.add(delegate); }
  void removeDelegate(ImClientDelegate& delegate) override { delegates_.remove(delegate); }
  void addDeviceDelegate(ImDeviceDelegate& delegate) override { delegates_.addDevice(delegate); }
  void removeDeviceDelegate(ImDeviceDelegate& delegate) override { delegates_.removeDevice(delegate); }

  ImResult<ImLoginInfo> login(const ImUserName& username, const std::string& password) override;
  void loginAsync(const ImUserName& username, const std::string& password, LoginDone done) override;
  ImFailure logoff(bool unbindDeviceToken) override;
  void logoffAsync(bool unbindDeviceToken, Done done) override;
  bool isAutoLoginEnabled() const override { return autoLogin_; }
  void setAutoLoginEnabled(bool enabled) override;
  std::optional<ImLoginInfo> loginInfo() const override;
  ImConnectionState connectionState() const override;

  ImPushOptions pushOptions() const override { return pushOptions_; }
  void updatePushOptions(const ImPushOptions& options, Done done) override;
  void setPushNickname(const std::string& nickname, Done done) override;

  std::vector<ImConversation> conversations() override;
  ImResult<ImConversation> openConversation(const ImConversationId& id) override;
  ImFailure markAllMessagesAsRead(const ImConversationId& id) override;
  ImResult<std::vector<ImMessagePtr>> loadMessagesBefore(const ImConversationId& id, std::size_t count,
                                                         std::int64_t beforeMs) override;
  ImFailure removeMessage(const ImConversationId& id, const ImMessageId& message) override;
  ImFailure removeAllMessages(const ImConversationId& id) override;
  ImFailure removeConversation(const ImConversationId& id, bool deleteMessages) override;
  ImFailure removeConversations(const std::vector<ImConversationId>& ids, bool deleteMessages) override;

  ImResult<ImMessagePtr> sendMessage(const ImConversationId& to, ImMessageBody body, Json ext) override;
  ImFailure resendMessage(const ImMessagePtr& message) override;
  void sendReadAck(const ImMessagePtr& message) override;
  void fetchAttachment(const ImMessagePtr& message, MessageDone done) override;
  void fetchThumbnail(const ImMessagePtr& message, MessageDone done) override;
  ImFailure updateMessageExtension(const ImMessagePtr& message) override;

  ImFailure startRecording() override;
  void cancelRecording() override;
  void stopRecording(VoiceDone done) override;
  double recordingPeakLevel() const override { return recording_ ? recordingLevel_ : 0; }
  void playVoice(const ImVoice& voice, Done finished) override;
  void stopPlayingVoice() override;
  bool isPlayingVoice() const override { return playing_ != 0; }
  void setProximityMonitoring(bool enabled) override;
  void setAudioRoute(ImAudioRoute route) override;
  void playNewMessageSound() override;
  void playVibration() override;

  std::vector<ImBuddy> buddyList() const override { return buddies_; }
  void fetchBuddyList(BuddiesDone done) override;
  ImFailure sendBuddyRequest(const ImUserName& username, const std::string& message) override;
  ImFailure acceptBuddyRequest(const ImUserName& applicant) override;
  ImFailure rejectBuddyRequest(const ImUserName& applicant, const std::string& reason) override;
  ImFailure removeBuddy(const ImUserName& username) override;
  ImFailure blockBuddy(const ImUserName& username) override;
  void sendBuddyRequestAsync(const ImUserName& username, const std::string& message, Done done) override;
  void acceptBuddyRequestAsync(const ImUserName& applicant, Done done) override;
  void rejectBuddyRequestAsync(const ImUserName& applicant, const std::string& reason, Done done) override;
  void removeBuddyAsync(const ImUserName& username, Done done) override;
  void blockBuddyAsync(const ImUserName& username, Done done) override;

  std::vector<ImGroup> joinedGroups() const override;
  std::vector<ImGroupId> ignoredGroupIds() const override;
  ImGroup groupWithId(const ImGroupId& id) const override;
  void fetchMyGroups(GroupsDone done) override;
  void fetchPublicGroups(GroupsDone done) override;
  void fetchGroupInfo(const ImGroupId& id, bool includeOccupants, GroupDone done) override;
  void createGroup(const ImGroupDraft& draft, GroupDone done) override;
  void joinPublicGroup(const ImGroupId& id, GroupDone done) override;
  void applyJoinPublicGroup(const ImGroupId& id, const std::string& groupName, const std::string& message,
                            GroupDone done) override;
  ImFailure acceptJoinApplication(const ImGroupId& id, const std::string& groupName,
                                  const ImUserName& applicant) override;
  ImFailure rejectJoinApplication(const ImGroupId& id, const std::string& groupName, const ImUserName& applicant,
                                  const std::string& reason) override;
  void acceptJoinApplicationAsync(const ImGroupId& id, const std::string& groupName, const ImUserName& applicant,
                                  Done done) override;
  void rejectJoinApplicationAsync(const ImGroupId& id, const std::string& groupName, const ImUserName& applicant,
                                  const std::string& reason, Done done) override;
  ImFailure rejectGroupInvitation(const ImGroupId& id, const ImUserName& inviter, const std::string& reason) override;
  void rejectGroupInvitationAsync(const ImGroupId& id, const ImUserName& inviter, const std::string& reason,
                                  Done done) override;
  ImResult<ImGroup> addOccupants(const std::vector<ImUserName>& names, const ImGroupId& id,
                                 const std::string& welcomeMessage) override;
  void removeOccupants(const std::vector<ImUserName>& names, const ImGroupId& id, GroupDone done) override;
  void blockOccupants(const std::vector<ImUserName>& names, const ImGroupId& id, GroupDone done) override;
  void unblockOccupants(const std::vector<ImUserName>& names, const ImGroupId& id, GroupDone done) override;
  void fetchGroupBans(const ImGroupId& id, NamesDone done) override;
  void destroyGroup(const ImGroupId& id, GroupExitDone done) override;
  void leaveGroup(const ImGroupId& id, GroupExitDone done) override;
  void changeGroupSubject(const std::string& subject, const ImGroupId& id) override;
  void changeGroupSubjectAsync(const std::string& subject, const ImGroupId& id, GroupDone done) override;
  void addOccupantsAsync(const std::vector<ImUserName>& names, const ImGroupId& id, const std::string& welcomeMessage,
                         GroupDone done) override;
  void ignoreGroupPush(const ImGroupId& id, bool ignore, GroupIdsDone done) override;
  void blockGroup(const ImGroupId& id, GroupDone done) override;
  void unblockGroup(const ImGroupId& id, GroupDone done) override;

 private:
  // Records the call; answers the scripted failure of `operation`, if any.
  ImFailure record(std::string operation, Json arguments);
  // Runs `completion` on the loop as the timing says.
  void complete(std::function<void()> completion);
  void deliver(const ImMessagePtr& message);
  ImMessagePtr store(ImMessage message);
  // A change of a known group by `change`; noSuchGroup when unknown.
  ImResult<ImGroup> changeGroup(const ImGroupId& id, const std::function<void(ImGroup&)>& change);
  void groupChange(std::string operation, Json arguments, const ImGroupId& id,
                   std::function<void(ImGroup&)> change, GroupDone done);
  bool isJoined(const ImGroupId& id) const;

  Application& app_;
  ImDelegates delegates_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  Timing timing_ = Timing::posted;
  Duration delay_ = Duration::zero();
  std::deque<std::function<void()>> held_;
  std::deque<ImResult<ImLoginInfo>> loginScript_;
  std::optional<std::pair<ImResult<ImLoginInfo>, ImResult<ImLoginInfo>>> autoLoginScript_;
  bool launched_ = false;
  bool movesData_ = false;

  mutable std::mutex mutex_;  // the state below, for the any-thread operations
  std::vector<Call> calls_;
  std::map<std::string, std::deque<ImError>> failures_;
  std::optional<ImUserName> signedIn_;
  bool autoLogin_ = false;
  ImPushOptions pushOptions_;
  std::set<ImConversationId> conversations_;
  std::vector<ImMessagePtr> messages_;  // every stored message, in arrival order
  std::vector<ImBuddy> buddies_;
  std::map<ImGroupId, ImGroup> groups_;
  std::set<ImGroupId> joined_;
  std::vector<ImGroupId> ignored_;
  int nextId_ = 1;
  bool recording_ = false;
  double recordingLevel_ = 0.5;
  int recordedDuration_ = 3;
  int playing_ = 0;  // the playback that may still finish; 0 when none
};

}  // namespace qzv::test
