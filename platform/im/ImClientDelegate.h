// The reports of the instant-messaging client. A screen or controller derives
// from ImClientDelegate (and ImDeviceDelegate for the audio device), overrides
// the reports it needs and registers itself with the client; every report
// arrives on the main loop, posted, never inside the call that caused it.
#pragma once

#include "platform/im/ImBuddy.h"
#include "platform/im/ImError.h"
#include "platform/im/ImGroup.h"
#include "platform/im/ImMessage.h"
#include "platform/im/ImSession.h"

#include <string>
#include <vector>

namespace qzv {

class ImClientDelegate {
 public:
  virtual ~ImClientDelegate() = default;

  // Session. The automatic sign-in reports first that it is about to start
  // (the local store is then open and loginInfo() answers), then that it
  // finished. An error whose description is "Already logged" means that the
  // member was signed in by other means meanwhile.
  virtual void willAutoLogin(const ImResult<ImLoginInfo>& /*outcome*/) {}
  virtual void didAutoLogin(const ImResult<ImLoginInfo>& /*outcome*/) {}
  // The account signed in on another device; this client is signed out.
  virtual void didLoginFromOtherDevice() {}
  virtual void didBindDeviceToken(const ImFailure& /*error*/) {}
  virtual void didChangeConnectionState(ImConnectionState /*state*/) {}

  // Messages.
  virtual void didReceiveMessage(const ImMessagePtr& /*message*/) {}
  // A send or resend finished; `error` is set when it failed.
  virtual void didSendMessage(const ImMessagePtr& /*message*/, const ImFailure& /*error*/) {}
  // A send failed; the error's messageId names the message.
  virtual void didFailToSendMessage(const ImConversationId& /*conversation*/, const ImError& /*error*/) {}
  virtual void didReceiveReadReceipt(const ImReadReceipt& /*receipt*/) {}
  // A fetch of the message's file or thumbnail finished (error when it failed).
  virtual void didChangeAttachmentState(const ImMessagePtr& /*message*/, const ImFailure& /*error*/) {}
  // Messages kept by the service while the member was signed out are coming,
  // then have all been stored.
  virtual void willReceiveOfflineMessages() {}
  virtual void didReceiveOfflineMessages(const std::vector<ImMessagePtr>& /*messages*/) {}
  // The number of unread messages of some conversation changed.
  virtual void didChangeUnreadCount() {}

  // Buddies.
  virtual void didReceiveBuddyRequest(const ImUserName& /*applicant*/, const std::string& /*message*/) {}

  // Groups.
  // The next four carry an error when the service reports the event as failed;
  // this client's own service never does, the scripted double may.
  // The member is no longer in the group because of another's action.
  virtual void didLeaveGroup(const ImGroup& /*group*/, ImGroupLeaveReason /*reason*/, const ImFailure& /*error*/) {}
  // An application to join one of the member's groups arrived (owner only).
  virtual void didReceiveGroupApplication(const ImGroupApplication& /*application*/, const ImFailure& /*error*/) {}
  // The owner refused the member's application.
  virtual void didRefuseGroupApplication(const ImGroupId& /*group*/, const std::string& /*groupName*/,
                                         const std::string& /*reason*/, const ImFailure& /*error*/) {}
  // The member was added to a group by `inviter`; invitations are accepted at once.
  virtual void didAcceptGroupInvitation(const ImGroup& /*group*/, const ImUserName& /*inviter*/,
                                        const std::string& /*welcomeMessage*/, const ImFailure& /*error*/) {}
  virtual void didUpdateGroupInfo(const ImResult<ImGroup>& /*group*/) {}
  // The joined-group list changed or was fetched.
  virtual void didUpdateGroupList(const ImResult<std::vector<ImGroup>>& /*groups*/) {}
  virtual void didUpdateIgnoredGroups(const ImResult<std::vector<ImGroupId>>& /*ignored*/) {}
};

class ImDeviceDelegate {
 public:
  virtual ~ImDeviceDelegate() = default;
  // While proximity monitoring is on: the phone came near the face or left it.
  virtual void didChangeProximity(bool /*isNear*/) {}
  // The system interrupted a recording in progress (a call, another app).
  virtual void didInterruptRecording() {}
};

}  // namespace qzv
