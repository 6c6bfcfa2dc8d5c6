// The app's ImClient: keeps each signed-in account's conversations and
// messages in an ImStore under app.dataDir()/im/<account>/, talks to an
// instant-messaging service through an ImTransport, and records and plays
// voice clips through an ImAudioDevice. Files of received messages are kept
// beside the store; thumbnails and voice clips are fetched as messages
// arrive, pictures and videos when asked.
//
// Of the application events only the launch has an effect: it starts the
// automatic sign-in. Install it at start-up as the shared ImClient:
//   app.install<ImClient>(std::make_shared<LocalImClient>(app, transport, audio));
// Threads as ImClient says. Every transport operation (sign-in and sign-out,
// calls, uploads, downloads) runs on the client's own serial queue
// "im.transport", one after another in the order asked; its outcome changes
// the client and reaches completions and delegates on the main loop. So no
// answering form waits on the network, and a waiting form waits only for the
// queue, which never waits for the main loop.
#pragma once

#include "platform/core/Application.h"
#include "platform/core/SerialQueue.h"
#include "platform/im/ImAudioDevice.h"
#include "platform/im/ImAutoLogin.h"
#include "platform/im/ImClient.h"
#include "platform/im/ImDelegates.h"
#include "platform/im/ImStore.h"
#include "platform/im/ImTransport.h"

#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace qzv {

class LocalImClient final : public ImClient, private ImAudioDeviceListener {
 public:
  LocalImClient(Application& app, std::shared_ptr<ImTransport> transport, std::unique_ptr<ImAudioDevice> audio);
  // Ends the session without signing out, so that the automatic sign-in of
  // the next run still works.
  ~LocalImClient() override;
  LocalImClient(const LocalImClient&) = delete;
  LocalImClient& operator=(const LocalImClient&) = delete;

  // The folder of an account's store and files.
  std::filesystem::path accountFolder(const ImUserName& account) const;
  // Where moveDataToNewDatabase looks for an account's earlier database (its
  // files lie beside it in "<account>.files").
  std::filesystem::path olderDatabaseFile(const ImUserName& account) const;
  // Waits until the transport work queued so far has run; its outcomes are
  // then posted to the main loop (tests). Any thread but the queue's.
  void waitForTransport() { queue_->drain(); }

  ImFailure registerApp(const ImAppRegistration& registration) override;
  void setAutoFetchBuddyList(bool enabled) override { autoFetchBuddies_ = enabled; }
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
  bool isAutoLoginEnabled() const override { return autoLogin_.isEnabled(); }
  void setAutoLoginEnabled(bool enabled) override;
  std::optional<ImLoginInfo> loginInfo() const override;
  ImConnectionState connectionState() const override;

  ImPushOptions pushOptions() const override;
  void updatePushOptions(const ImPushOptions& options, Done done) override;
  void setPushNickname(const std::string& nickname, Done done) override;

  std::vector<ImConversation> conversations() override;
  ImResult<ImConversation> openConversation(const ImConversationId& id) override;
  ImFailure markAllMessagesAsRead(const ImConversationId& id) override;
  ImResult<std::vector<ImMessagePtr>> loadMessagesBefore(const ImConversationId& id, std::size_t count,
                                                         std::int64_t beforeMs) override;
  ImFailure removeMessage(const ImConversationId& id, const ImMessageId& message) override;
  ImFailure removeStoredMessage(const ImMessage& message) override;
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
  void cancelRecording() override { audio_->cancelRecording(); }
  void stopRecording(VoiceDone done) override;
  double recordingPeakLevel() const override { return audio_->recordingPeakLevel(); }
  void playVoice(const ImVoice& voice, Done finished) override;
  void stopPlayingVoice() override { audio_->stopPlaying(); }
  bool isPlayingVoice() const override { return audio_->isPlaying(); }
  void setProximityMonitoring(bool enabled) override { audio_->setProximityMonitoring(enabled); }
  void setAudioRoute(ImAudioRoute route) override { audio_->setRoute(route); }
  void playNewMessageSound() override;
  void playVibration() override;

  std::vector<ImBuddy> buddyList() const override;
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
  class Sink;
  // What the client holds for the signed-in account. The store is open from
  // the start of a sign-in; the ticket is there once the service granted it.
  struct Account {
    ImUserName name;
    std::shared_ptr<ImStore> store;
    std::optional<ImSessionTicket> ticket;
    std::shared_ptr<Sink> sink;
    std::vector<ImBuddy> buddies;
    std::vector<ImGroup> groups;
    std::vector<ImGroupId> ignoredGroups;
    ImPushOptions pushOptions;
    bool connected = true;  // the transport's connection, once the session is granted
  };

  // A sign-in asked of the queue, and what the queue brought back.
  struct SignInRequest {
    ImCredentials credentials;
    std::shared_ptr<Sink> sink;
    std::uint64_t generation = 0;
  };
  struct SignInOutcome {
    ImResult<ImSessionTicket> ticket;
    std::optional<ImPushOptions> pushOptions;
  };

  // Session.
  // The account's store; `startedClean` tells whether a damaged one was set aside.
  ImResult<std::shared_ptr<ImStore>> openStore(const ImUserName& name, bool& startedClean);
  // Moves a damaged store file (and its journals) aside and says so once;
  // false when it cannot be moved.
  bool moveDamagedStoreAside(const std::filesystem::path& folder, const std::string& reason);
  // Holds `name`'s account from the start of its sign-in (store open, kept
  // lists read), so that the events that come with the session find it.
  ImResult<SignInRequest> holdAccount(const ImUserName& name);
  ImResult<SignInRequest> startLogin(const ImUserName& username, const std::string& password);
  // Queue only: opens the session and reads the push options. A sign-out
  // asked meanwhile is queued after it and ends that session.
  SignInOutcome signInOnQueue(const SignInRequest& request);
  // Main loop: adopts the session, or lets the account go; `automatic` for
  // the automatic sign-in (reports the end, forgets refused credentials).
  ImResult<ImLoginInfo> finishSignIn(const SignInOutcome& outcome, std::uint64_t generation, bool automatic);
  // Ends the held account; `announce` reports the disconnection.
  void endSession(bool announce = true);
  // Main loop: the automatic sign-in off and the account let go, at once.
  void beginSignOut();
  // Queue only: ends the queue's session, also releasing the push binding.
  void signOutOnQueue(bool unbindDeviceToken);
  void startAutoLogin();
  void bindDeviceToken();
  ImCredentials credentialsFor(const ImUserName& name) const;

  // The transport queue: `work` runs there after everything queued before
  // it; `then` gets its result on the main loop while the client lives.
  template <class Work, class Then>
  void onTransport(Work work, Then then);
  // Runs `work` on the transport queue and waits for it. Any thread but the
  // queue's; the queue never waits for the main loop, so the main loop may.
  template <class Work>
  std::invoke_result_t<Work&> onTransportNow(Work work);
  // Queue only: a call of the queue's session; notSignedIn without one.
  ImResult<Json> callOnQueue(std::string_view method, const Json& params);
  // A call as the signed-in account, made on the queue; `then` gets the reply
  // on the main loop, sessionEnded when another account is held by then.
  void callService(std::string method, Json params, std::function<void(const ImResult<Json>&)> then);
  // The same, waiting for the reply.
  ImResult<Json> callServiceNow(std::string_view method, const Json& params);
  // Whether a reply to a call made in `generation` may reach the account held now.
  bool answersHeldAccount(std::uint64_t generation) const;
  // A change of the push options; the options the service answers are kept.
  void changePushOptions(std::string_view method, Json params, Done done);
  // The reply of a buddy operation; on success the buddy list is fetched again.
  ImFailure buddiesChanged(const ImResult<Json>& reply);
  void buddyOperation(std::string method, Json params, Done done);
  // The group of a reply, kept among the joined groups.
  ImResult<ImGroup> keptGroup(const ImResult<Json>& reply);
  void groupOperation(std::string_view method, Json params, GroupDone done);
  // A group operation that, on success, reports the new group list to the delegates.
  void groupListOperation(std::string_view method, Json params, GroupDone done);
  void groupExit(std::string_view method, const ImGroupId& id, GroupExitDone done);
  // The reply of rejecting an invitation: the group is dropped on success.
  ImFailure invitationRejected(const ImGroupId& id, const ImResult<Json>& reply);
  Json joinApplicationParams(const ImGroupId& id, const ImUserName& applicant) const;

  // Events of the service.
  void handleEvent(const std::string& event, const Json& payload);
  void receiveMessage(const Json& payload);
  void receiveReceipt(const Json& payload);
  void failDelivery(const Json& payload);
  void receiveOwnRead(const Json& payload);
  void finishOfflineMessages();

  // Messages.
  ImResult<ImMessageBody> prepareBody(ImMessageBody body, const ImMessageId& id, const ImStore& store);
  void transmit(const ImMessagePtr& message, const std::shared_ptr<ImStore>& store);
  // Queue only: uploads the body's files not uploaded yet.
  ImFailure uploadFiles(ImMessageBody& body);
  void fetchFile(const ImMessagePtr& message, bool thumbnail, MessageDone done);

  // The in-memory lists and their copies in the store.
  // Applies `change` to the signed-in account's lists, then keeps them in the
  // store; does nothing without an account.
  void changeLists(const std::function<void(Account&)>& change);
  // Keeps `group` among the joined groups: updates it, or adds it when the
  // account is among its occupants.
  void keepGroup(const ImGroup& group);
  // Updates `group` when it is among the joined groups; never adds it (an
  // answer to a look-up may be older than the leave that dropped it).
  void refreshJoinedGroup(const ImGroup& group);
  void dropGroup(const ImGroupId& id);
  void keepLists();
  // Reads the lists kept in the store into `account`; false (and logged) when
  // the store fails.
  bool readLists(Account& account);
  void refreshBuddies(BuddiesDone done);
  void refreshGroups(GroupsDone done);
  // Reports the joined groups to every delegate.
  void announceGroupList();

  // Helpers.
  std::shared_ptr<ImStore> currentStore() const;
  std::optional<ImUserName> currentName() const;
  template <class Result, class Work>
  Result onStore(Work work);
  void later(std::function<void()> task);
  void logLine(const std::string& line) const;

  // ImAudioDeviceListener.
  void audioDeviceDidChangeProximity(bool isNear) override;
  void audioDeviceDidInterruptRecording() override;

  Application& app_;
  std::shared_ptr<ImTransport> transport_;
  std::unique_ptr<ImAudioDevice> audio_;
  ImDelegates delegates_;
  ImAutoLogin autoLogin_;
  std::optional<ImAppRegistration> registration_;
  bool autoFetchBuddies_ = false;
  bool launched_ = false;
  std::string deviceToken_;  // hex; a secret, never logged
  // Changes at the start of every sign-in and at every sign-out, so that late
  // work of an earlier session is dropped. Written on the main loop, read by
  // the queue.
  std::atomic<std::uint64_t> generation_ = 0;
  bool receivingOffline_ = false;
  std::vector<ImMessagePtr> offlineBatch_;
  std::optional<std::filesystem::path> recordingFile_;

  mutable std::mutex mutex_;  // guards account_ (read by the any-thread operations)
  std::optional<Account> account_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::string queueSession_;  // the session the queue works in; queue only
  std::unique_ptr<SerialQueue> queue_;  // last: stopped before the rest goes
};

}  // namespace qzv
