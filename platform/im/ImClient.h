// The instant-messaging client: every chat, buddy and instant-messaging group
// operation of the app goes through this interface. One instance per
// Application, installed at start-up as the shared ImClient (LocalImClient, or
// a test double).
//
// Threads: call it on the main loop, except the four operations marked "any
// thread". Completions and delegate reports always run on the main loop,
// posted: never inside the call that started them. "Waiting" operations
// return once their work is done, which may take the network's time: screens
// use the answering forms.
//
// Names are ImUserName values, kept in lower case. A conversation is named by
// its partner and kind (ImConversationId). Operations on a conversation that
// the local store does not hold answer noSuchConversation and change nothing.
#pragma once

#include "platform/im/ImAudioDevice.h"
#include "platform/im/ImBuddy.h"
#include "platform/im/ImClientDelegate.h"
#include "platform/im/ImConversation.h"
#include "platform/im/ImError.h"
#include "platform/im/ImGroup.h"
#include "platform/im/ImMessage.h"
#include "platform/im/ImPushOptions.h"
#include "platform/im/ImSession.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace qzv {

class ImClient {
 public:
  using Done = std::function<void(const ImFailure&)>;
  using LoginDone = std::function<void(const ImResult<ImLoginInfo>&)>;
  using MessageDone = std::function<void(const ImMessagePtr&, const ImFailure&)>;
  using VoiceDone = std::function<void(const ImResult<ImVoice>&)>;
  using BuddiesDone = std::function<void(const ImResult<std::vector<ImBuddy>>&)>;
  using GroupDone = std::function<void(const ImResult<ImGroup>&)>;
  using GroupsDone = std::function<void(const ImResult<std::vector<ImGroup>>&)>;
  using GroupExitDone = std::function<void(const ImResult<ImGroupExit>&)>;
  using NamesDone = std::function<void(const ImResult<std::vector<ImUserName>>&)>;
  using GroupIdsDone = std::function<void(const ImResult<std::vector<ImGroupId>>&)>;

  virtual ~ImClient() = default;

  // ---- Start-up and life cycle

  // Registers the app with its instant-messaging key ("org#app") and push
  // certificate name. Fails with invalidInput for a key of another form.
  virtual ImFailure registerApp(const ImAppRegistration& registration) = 0;
  // When on, the buddy list is fetched after every sign-in.
  virtual void setAutoFetchBuddyList(bool enabled) = 0;
  // An application life-cycle event. didFinishLaunching starts the automatic
  // sign-in once per run when it is enabled and a member signed in before.
  virtual void handleAppEvent(ImAppEvent event) = 0;
  // The push device token; bound to the signed-in account now or at the next
  // sign-in (reported by didBindDeviceToken). Never written to the log.
  virtual void registerDeviceToken(std::span<const std::uint8_t> token) = 0;
  // The system refused push registration; no token is bound.
  virtual void didFailToRegisterForRemoteNotifications(const std::string& reason) = 0;
  // Moves the signed-in account's data from an earlier local database into
  // the current one; answers whether anything moved.
  virtual bool moveDataToNewDatabase() = 0;
  // Reloads the buddies, groups and push options kept in the local database
  // into memory (conversations are always read from it); answers whether the
  // database could be read.
  virtual bool loadDataFromDatabase() = 0;

  // ---- Delegates. An object registered twice is registered once; an object
  // must remove itself before it goes away.

  virtual void addDelegate(ImClientDelegate& delegate) = 0;
  virtual void removeDelegate(ImClientDelegate& delegate) = 0;
  virtual void addDeviceDelegate(ImDeviceDelegate& delegate) = 0;
  virtual void removeDeviceDelegate(ImDeviceDelegate& delegate) = 0;

  // ---- Session

  // Waiting sign-in. Fails with wrongCredentials, alreadySignedIn ("Already
  // logged"), notRegistered or invalidInput (a name that is no valid name).
  virtual ImResult<ImLoginInfo> login(const ImUserName& username, const std::string& password) = 0;
  virtual void loginAsync(const ImUserName& username, const std::string& password, LoginDone done) = 0;
  // Waiting sign-out; `unbindDeviceToken` also releases the push binding.
  // Turns the automatic sign-in off. Succeeds also when nobody is signed in.
  virtual ImFailure logoff(bool unbindDeviceToken) = 0;
  virtual void logoffAsync(bool unbindDeviceToken, Done done) = 0;
  // The automatic sign-in switch; kept across runs. Turning it on while signed
  // in keeps what the next run needs to sign in without the password.
  virtual bool isAutoLoginEnabled() const = 0;
  virtual void setAutoLoginEnabled(bool enabled) = 0;
  // The signed-in member; nullopt when signed out.
  virtual std::optional<ImLoginInfo> loginInfo() const = 0;
  virtual ImConnectionState connectionState() const = 0;

  // ---- Push options (kept at the service, read from memory)

  virtual ImPushOptions pushOptions() const = 0;
  virtual void updatePushOptions(const ImPushOptions& options, Done done) = 0;
  virtual void setPushNickname(const std::string& nickname, Done done) = 0;

  // ---- Conversations

  // Every stored conversation, in no particular order. Empty when signed out.
  virtual std::vector<ImConversation> conversations() = 0;
  // The conversation of a partner, created when missing; invalidInput for a
  // partner that is no valid name or group id.
  virtual ImResult<ImConversation> openConversation(const ImConversationId& id) = 0;
  // Marks every message of the conversation read; its unread count becomes 0.
  virtual ImFailure markAllMessagesAsRead(const ImConversationId& id) = 0;
  // Any thread. At most `count` messages older than `beforeMs` (ms since
  // 1970), oldest first.
  virtual ImResult<std::vector<ImMessagePtr>> loadMessagesBefore(const ImConversationId& id, std::size_t count,
                                                                 std::int64_t beforeMs) = 0;
  // Removes the messages of the conversation with the id `message`, whoever sent them.
  virtual ImFailure removeMessage(const ImConversationId& id, const ImMessageId& message) = 0;
  // Removes the one message that `message` names: an id is unique only within
  // its conversation and its sender.
  virtual ImFailure removeStoredMessage(const ImMessage& message) {
    return removeMessage(message.conversation, message.id);
  }
  // Removes the messages; the conversation stays listed.
  virtual ImFailure removeAllMessages(const ImConversationId& id) = 0;
  // Removes the conversation from the list, and its messages when asked.
  // Messages kept come back when the conversation is opened again.
  virtual ImFailure removeConversation(const ImConversationId& id, bool deleteMessages) = 0;
  // The same for several at once: all of them or, when one is unknown, none.
  virtual ImFailure removeConversations(const std::vector<ImConversationId>& ids, bool deleteMessages) = 0;

  // ---- Messages

  // Stores the message and sends it in the background; answers it at once
  // (state pending). The outcome comes as didSendMessage (and
  // didFailToSendMessage on failure). Fails at once, storing nothing, when
  // signed out, when `ext` is neither an object nor null, when a text is
  // empty or when an attachment file is missing or no picture.
  virtual ImResult<ImMessagePtr> sendMessage(const ImConversationId& to, ImMessageBody body, Json ext) = 0;
  // Sends a stored own message again with its id and extension.
  virtual ImFailure resendMessage(const ImMessagePtr& message) = 0;
  // Any thread. Tells the sender that the member read a received message;
  // the sender gets didReceiveReadReceipt. Marks it acknowledged here.
  virtual void sendReadAck(const ImMessagePtr& message) = 0;
  // Downloads the body's file, or its thumbnail, into the local store and
  // updates `message`; reports didChangeAttachmentState and calls `done`.
  virtual void fetchAttachment(const ImMessagePtr& message, MessageDone done) = 0;
  virtual void fetchThumbnail(const ImMessagePtr& message, MessageDone done) = 0;
  // Any thread. Saves `message->ext()` (an object or null) for the stored
  // message; it is never sent again.
  virtual ImFailure updateMessageExtension(const ImMessagePtr& message) = 0;

  // ---- Voice and the audio device

  // Starts recording a voice clip into the signed-in account's store.
  virtual ImFailure startRecording() = 0;
  virtual void cancelRecording() = 0;
  // Ends the recording: the clip, or recordingNotStarted (1032) when none was
  // running, or recordingTooShort for a clip under a second.
  virtual void stopRecording(VoiceDone done) = 0;
  // The recording's current peak level, 0 to 1; 0 when not recording.
  virtual double recordingPeakLevel() const = 0;
  // Plays a clip; `finished` runs when it ended (not when stopped). A clip
  // already playing is stopped first.
  virtual void playVoice(const ImVoice& voice, Done finished) = 0;
  virtual void stopPlayingVoice() = 0;
  virtual bool isPlayingVoice() const = 0;
  // Proximity reports (didChangeProximity) arrive while monitoring is on.
  virtual void setProximityMonitoring(bool enabled) = 0;
  virtual void setAudioRoute(ImAudioRoute route) = 0;
  // The new-message alert, asynchronous.
  virtual void playNewMessageSound() = 0;
  virtual void playVibration() = 0;

  // ---- Buddies

  // The buddy list as last fetched (pending own requests included).
  virtual std::vector<ImBuddy> buddyList() const = 0;
  virtual void fetchBuddyList(BuddiesDone done) = 0;
  // Waiting calls.
  virtual ImFailure sendBuddyRequest(const ImUserName& username, const std::string& message) = 0;
  virtual ImFailure acceptBuddyRequest(const ImUserName& applicant) = 0;
  virtual ImFailure rejectBuddyRequest(const ImUserName& applicant, const std::string& reason) = 0;
  // Ends the link on both sides.
  virtual ImFailure removeBuddy(const ImUserName& username) = 0;
  // Ends the link and stops messages and requests in both directions.
  virtual ImFailure blockBuddy(const ImUserName& username) = 0;
  // The same calls answering on the main loop: a screen never waits for them.
  virtual void sendBuddyRequestAsync(const ImUserName& username, const std::string& message, Done done) = 0;
  virtual void acceptBuddyRequestAsync(const ImUserName& applicant, Done done) = 0;
  virtual void rejectBuddyRequestAsync(const ImUserName& applicant, const std::string& reason, Done done) = 0;
  virtual void removeBuddyAsync(const ImUserName& username, Done done) = 0;
  virtual void blockBuddyAsync(const ImUserName& username, Done done) = 0;

  // ---- Groups

  // The joined groups as last fetched or changed.
  virtual std::vector<ImGroup> joinedGroups() const = 0;
  // The ids of the groups whose pushes the member ignores.
  virtual std::vector<ImGroupId> ignoredGroupIds() const = 0;
  // The joined group of that id, or a group that knows only its id.
  virtual ImGroup groupWithId(const ImGroupId& id) const = 0;
  // Fetches the member's groups; also reported as didUpdateGroupList.
  virtual void fetchMyGroups(GroupsDone done) = 0;
  virtual void fetchPublicGroups(GroupsDone done) = 0;
  virtual void fetchGroupInfo(const ImGroupId& id, bool includeOccupants, GroupDone done) = 0;
  // Creates a group owned by the member; the invitees become occupants.
  virtual void createGroup(const ImGroupDraft& draft, GroupDone done) = 0;
  // Joins a group of style publicOpenJoin at once.
  virtual void joinPublicGroup(const ImGroupId& id, GroupDone done) = 0;
  // Applies to a group of style publicJoinNeedApproval; the owner decides later.
  virtual void applyJoinPublicGroup(const ImGroupId& id, const std::string& groupName, const std::string& message,
                                    GroupDone done) = 0;
  // Waiting calls of the owner on an application, and of an invitee.
  virtual ImFailure acceptJoinApplication(const ImGroupId& id, const std::string& groupName,
                                          const ImUserName& applicant) = 0;
  virtual ImFailure rejectJoinApplication(const ImGroupId& id, const std::string& groupName,
                                          const ImUserName& applicant, const std::string& reason) = 0;
  // The same two answering on the main loop.
  virtual void acceptJoinApplicationAsync(const ImGroupId& id, const std::string& groupName,
                                          const ImUserName& applicant, Done done) = 0;
  virtual void rejectJoinApplicationAsync(const ImGroupId& id, const std::string& groupName,
                                          const ImUserName& applicant, const std::string& reason, Done done) = 0;
  // Leaves a group one was added to by `inviter`.
  virtual ImFailure rejectGroupInvitation(const ImGroupId& id, const ImUserName& inviter,
                                          const std::string& reason) = 0;
  // The same answering on the main loop.
  virtual void rejectGroupInvitationAsync(const ImGroupId& id, const ImUserName& inviter, const std::string& reason,
                                          Done done) = 0;
  // Any thread; waiting. The owner, or an occupant of a privateMemberCanInvite
  // group, adds members; each gets the welcome message with the invitation.
  virtual ImResult<ImGroup> addOccupants(const std::vector<ImUserName>& names, const ImGroupId& id,
                                         const std::string& welcomeMessage) = 0;
  // The same answering on the main loop.
  virtual void addOccupantsAsync(const std::vector<ImUserName>& names, const ImGroupId& id,
                                 const std::string& welcomeMessage, GroupDone done) = 0;
  // Owner only.
  virtual void removeOccupants(const std::vector<ImUserName>& names, const ImGroupId& id, GroupDone done) = 0;
  // Owner only: removes the names and keeps them from coming back.
  virtual void blockOccupants(const std::vector<ImUserName>& names, const ImGroupId& id, GroupDone done) = 0;
  virtual void unblockOccupants(const std::vector<ImUserName>& names, const ImGroupId& id, GroupDone done) = 0;
  // Owner only: the banned names. A held ImGroup is not changed: copy the list.
  virtual void fetchGroupBans(const ImGroupId& id, NamesDone done) = 0;
  // The owner destroys; another occupant leaves.
  virtual void destroyGroup(const ImGroupId& id, GroupExitDone done) = 0;
  virtual void leaveGroup(const ImGroupId& id, GroupExitDone done) = 0;
  // Owner only; an empty subject is allowed. Nothing is reported back.
  virtual void changeGroupSubject(const std::string& subject, const ImGroupId& id) = 0;
  // The same, answering with the renamed group or the service's error.
  virtual void changeGroupSubjectAsync(const std::string& subject, const ImGroupId& id, GroupDone done) = 0;
  // Ignoring a group's pushes keeps its messages coming without notices.
  virtual void ignoreGroupPush(const ImGroupId& id, bool ignore, GroupIdsDone done) = 0;
  // A blocked group sends the member no messages; the owner cannot block.
  virtual void blockGroup(const ImGroupId& id, GroupDone done) = 0;
  virtual void unblockGroup(const ImGroupId& id, GroupDone done) = 0;
};

}  // namespace qzv
