/*
 * Drives an open conversation through what a user or the phone can do to it: taps on heads, voices
 * and links, the row menu, recording, the proximity sensor and interruptions. Most tests store
 * messages first, open the chat, then send a router event or call the screen's handler directly
 * and settle. Results are read from the scripted client's recorded calls, the hints, the rows or
 * the top of the stack. Since recorded calls pile up, a test clears them where it wants to count
 * only what follows.
 */
#include "chat/ChatHeadTarget.h"
#include "chat/ChatRouterEvents.h"
#include "chat/ChatWebBoard_iPhone.h"
#include "chat/DXMessageToolBar.h"
#include "chat/DXRecordView.h"
#include "chat/MessageModelManager.h"
#include "chat/MessageReadManager.h"
#include "platform/device/EditMenu.h"
#include "platform/im/ImClient.h"
#include "platform/ui/board/BoardStack.h"
#include "platform/ui/window/Window.h"
#include "tests/chat/ConversationFixture.h"

namespace qzv::test {
namespace {

class ConversationInteractionsTest : public ConversationFixture {
 protected:
  // Hands the event straight to the screen, without a tap on a bubble, and settles so that the
  // caller can check the outcome at once.
  void event(const char* name, RouterInfo info) {
    chat->routerEvent(name, info);
    settle();
  }
  // Each call wraps its own copy of the message, so a change made through one model can't show up
  // in another.
  MessageModelPtr modelOf(ImMessage message) {
    return MessageModelManager::modelWithMessage(*im, std::make_shared<ImMessage>(std::move(message)));
  }
  std::vector<std::string> menuTitles() {
    std::vector<std::string> titles;
    for (const EditMenuItem& item : app().shared<EditMenu>().items()) titles.push_back(item.title);
    return titles;
  }
  // The messages go in before the chat exists, so its first load finds them. Row 0 is then a time
  // row and the first message is row 1.
  void storeAndOpen(std::vector<ImMessage> messages) {
    im->receiveOffline(std::move(messages));
    screen.runUntilIdle();
    openChat(false, peerRecord());
  }
  ImMessage voice(ImDownloadState state, std::int64_t at) {
    ImVoice clip{screen.testApp().dataDir() / "clip.wav", "clip.wav", 2};
    ImMessageBody body = ImMessageBody::makeVoice(clip);
    // Has to be set before make, which stores a copy of the body in the message.
    body.downloadState = state;
    ImMessage message = make("peer", body, at);
    // Starts as an empty object without isPlayed, the key that the playback test later reads back.
    message.setExt(Json::object());
    return message;
  }
};

TEST_F(ConversationInteractionsTest, TheGroupButtonGoesBackOpensTheGroupOrDoesNothingByItsMark) {
  struct Case {
    std::string mark;
    bool chatStays;
    bool pushes;
  } cases[] = {{"old", false, false}, {"new", false, true}, {"", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mark);
    // Gives the chat something to go back to; without a screen below it, the "old" case would have
    // nowhere to land.
    auto first = std::make_shared<ViewController>(app());
    screen.open(first);
    chat = std::make_shared<ChatViewController>(app(), "g1", true);
    chat->setUserData(groupRecord());
    chat->setDetailNew(c.mark);
    screen.stack().push(chat, false);
    settle();
    ASSERT_TRUE(screen.tap("#chatGroupDetail"));
    // settle() doesn't move the clock, so the time a transition needs has to be passed here.
    screen.advance(1);
    settle();
    EXPECT_EQ(screen.top() == chat.get(), c.chatStays);
    // Neither the chat nor the first screen on top means that a new screen was pushed. Going back
    // makes both checks false.
    EXPECT_EQ(screen.top() != chat.get() && screen.top() != first.get(), c.pushes);
  }
}

TEST_F(ConversationInteractionsTest, AHeadImageOpensTheMemberItNames) {
  // Written "Me" while the sender is "me": names have to match regardless of case, as with "PEER"
  // further down.
  const Json own = Json{{"user_id", "1"}, {"user_hxid", "Me"}};
  Json withUserModel = Json{{"userModel", {{"user_id", "9"}, {"user_hxid", "stranger"}}}};
  Json claimingOther = Json{{"userModel", {{"user_id", "8"}, {"user_hxid", "someone"}}}};
  struct Case {
    const char* what;
    std::string sender;
    Json userData;
    bool group;
    Json ext;
    // Empty when no member can be named, in which case there is no id to open a page with.
    std::optional<std::string> id;
  } cases[] = {
      {"own head, one-to-one", "me", peerRecord(), false, nullptr, "1"},
      {"own head, no userData", "me", nullptr, false, nullptr, "1"},
      {"the partner", "PEER", peerRecord(), false, nullptr, "2"},
      {"a stranger in one-to-one", "stranger", peerRecord(), false, withUserModel, std::nullopt},
      {"no userData, the partner", "peer", nullptr, false, nullptr, std::nullopt},
      {"a group member", "peer", groupRecord(), true, nullptr, "2"},
      {"own head in a group", "me", groupRecord(), true, nullptr, "1"},
      {"a member missing from the list, named by userModel", "stranger", groupRecord(), true, withUserModel, "9"},
      {"userModel naming someone else", "stranger", groupRecord(), true, claimingOther, std::nullopt},
  };
  // The order of the lookup shows in the cases. The own name wins everywhere, even without
  // userData. In one-to-one chats only the partner's record counts and a userModel in the message
  // is ignored. In groups the member list is searched, and a userModel helps only if it names the
  // sender: "stranger" gives 9, but a userModel for "someone" gives nothing.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ImMessage message = text(c.sender, "头像", 0, c.group);
    message.setExt(c.ext);
    MessageModelPtr model = modelOf(message);
    // Put back to the spelling of the case, so that the lookup really sees "PEER".
    model->username = c.sender;
    EXPECT_EQ(ChatHeadTarget::memberId(*model, own, c.userData, c.group), c.id);
  }
}

TEST_F(ConversationInteractionsTest, TheHeadOfTheMemberOpensAMemberPage) {
  storeAndOpen({text("peer", "你好", nowMs() - dayMs)});
  // Index 1, because row 0 is the time row above the only message.
  event(chatevents::headImageTap, {{chatevents::messageKey, chat->dataSource()[1].model}});
  screen.advance(1);
  settle();
  EXPECT_NE(screen.top(), chat.get());
}

TEST_F(ConversationInteractionsTest, AVoiceTapActsByTheClipsDownloadState) {
  // Downloads started by the load stay open.
  im->setTiming(ScriptedImClient::Timing::held);
  // Stamps one millisecond apart fix the order and keep all three under one time row, so rows 1, 2
  // and 3 are the failed, the downloading and the downloaded clip.
  storeAndOpen({voice(ImDownloadState::failed, nowMs() - dayMs - 2), voice(ImDownloadState::downloading, nowMs() - dayMs - 1),
                voice(ImDownloadState::downloaded, nowMs() - dayMs)});
  // Opening the chat starts downloads of its own, which would otherwise be counted with those of
  // the tap.
  im->clearCalls();
  event(chatevents::audioBubbleTap, {{chatevents::messageKey, chat->dataSource()[1].model}});
  EXPECT_EQ(hint(), "下载语音");
  EXPECT_EQ(calls("fetchAttachment").size(), 1u);
  EXPECT_TRUE(calls("playVoice").empty());

  im->clearCalls();
  // A clip still on its way is left alone: no second download and no playback.
  event(chatevents::audioBubbleTap, {{chatevents::messageKey, chat->dataSource()[2].model}});
  EXPECT_TRUE(calls("fetchAttachment").empty());
  EXPECT_TRUE(calls("playVoice").empty());

  event(chatevents::audioBubbleTap, {{chatevents::messageKey, chat->dataSource()[3].model}});
  EXPECT_EQ(calls("playVoice").size(), 1u);
  // Guards back(), which is undefined on an empty list.
  ASSERT_FALSE(calls("setProximityMonitoring").empty());
  EXPECT_EQ(calls("setProximityMonitoring").back().arguments["enabled"], true);
  EXPECT_TRUE(chat->dataSource()[3].model->isPlaying);
}

TEST_F(ConversationInteractionsTest, TheEarDecidesTheRouteAndTheSensorGoesOffAfterPlayback) {
  // Held calls don't complete, so the clip keeps playing until releaseHeld().
  im->setTiming(ScriptedImClient::Timing::held);
  storeAndOpen({voice(ImDownloadState::downloaded, nowMs() - dayMs)});
  event(chatevents::audioBubbleTap, {{chatevents::messageKey, chat->dataSource()[1].model}});
  im->clearCalls();
  auto proximity = [this](bool near) {
    im->raiseDevice([near](ImDeviceDelegate& d) { d.didChangeProximity(near); });
    settle();
  };
  proximity(true);
  ASSERT_EQ(calls("setAudioRoute").size(), 1u);
  EXPECT_EQ(calls("setAudioRoute")[0].arguments["earpiece"], true);
  proximity(false);
  // The second route change since the calls were cleared; index 0 is still the switch to the
  // earpiece.
  EXPECT_EQ(calls("setAudioRoute")[1].arguments["earpiece"], false);
  EXPECT_TRUE(calls("setProximityMonitoring").empty()) << "still playing: the sensor stays on";

  im->releaseHeld();
  settle();
  EXPECT_FALSE(chat->dataSource()[1].model->isPlaying) << "playback ended";
  im->clearCalls();
  // With nothing playing any more, the next report that the phone is away from the ear turns the
  // sensor off. The same report during playback only changed the route.
  proximity(false);
  ASSERT_EQ(calls("setProximityMonitoring").size(), 1u);
  EXPECT_EQ(calls("setProximityMonitoring")[0].arguments["enabled"], false);
}

TEST_F(ConversationInteractionsTest, PlaybackTogglesOneClipAtATimeAndMarksItPlayedOnce) {
  MessageReadManager& reader = app().shared<MessageReadManager>();
  ImMessage first = voice(ImDownloadState::downloaded, 1), second = voice(ImDownloadState::downloaded, 2);
  MessageModelPtr a = modelOf(first), b = modelOf(second);
  MessageModelPtr textModel = modelOf(text("peer", "字", 3));
  std::vector<std::pair<MessageModelPtr, MessageModelPtr>> updates;
  // Collects the pairs of models reported on each change: the one that played before and the one
  // that plays now, either of which may be null.
  auto record = [&](const MessageModelPtr& before, const MessageModelPtr& now) { updates.push_back({before, now}); };

  struct Step {
    MessageModelPtr tapped;
    bool starts;
    bool aPlaying, bPlaying;
    // A running total, not a count per step. Switching from a to b adds no stop call; only the
    // second tap on b does.
    std::size_t stops;
  } steps[] = {
      {a, true, true, false, 0},
      {b, true, false, true, 0},   // another clip switches
      {b, false, false, false, 1}, // the playing clip stops
      {a, true, true, false, 1},   // played before: no second mark
      {textModel, false, true, false, 1},
  };
  for (const Step& step : steps) {
    EXPECT_EQ(reader.prepareMessageAudioModel(step.tapped, record), step.starts);
    EXPECT_EQ(a->isPlaying, step.aPlaying);
    EXPECT_EQ(b->isPlaying, step.bPlaying);
    EXPECT_EQ(calls("stopPlayingVoice").size(), step.stops);
  }
  // Five taps but four updates: the text model is turned away before the callback, and a goes on
  // playing.
  EXPECT_EQ(updates.size(), 4u) << "a non-voice model calls nothing";
  // The third tap stopped b, so b is reported as the previous model and nothing takes its place.
  EXPECT_EQ(updates[2].first, b);
  EXPECT_EQ(updates[2].second, nullptr);
  EXPECT_TRUE(a->isPlayed && b->isPlayed);
  // "isPlayed" saved once for each clip.
  EXPECT_EQ(calls("updateMessageExtension").size(), 2u);
  EXPECT_EQ(a->message->ext().value("isPlayed", Json()), true);
  // Returns the clip it stopped, here a from the fourth step, and null once nothing plays.
  EXPECT_EQ(reader.stopMessageAudioModel(), a);
  EXPECT_EQ(reader.stopMessageAudioModel(), nullptr);
}

TEST_F(ConversationInteractionsTest, TheRowMenuOffersByTypeAndDeleteTakesAnOrphanedTimeRow) {
  ImMessageBody video = ImMessageBody::makeVideo("/nowhere.mp4", "video.mp4");
  ImMessageBody picture = ImMessageBody::makeImage("/nowhere.png", "image.jpg", 0.6);
  const std::int64_t t = nowMs() - dayMs;
  // The second text comes 1 second after the first and shares its time row. The video and the
  // picture each come about two minutes after the message before them and get their own.
  storeAndOpen({text("peer", "甲", t), text("peer", "乙", t + 1000), make("peer", video, t + 120'000),
                make("peer", picture, t + 240'000)});
  ASSERT_EQ(rows(), (std::vector<std::string>{"time", "甲", "乙", "time", "#3", "time", "#2"}));
  chat->showMenuForRow(1);
  EXPECT_EQ(menuTitles(), (std::vector<std::string>{"复制", "删除"}));
  // Row indexes include the time rows: the video is at 4 and the picture at 6.
  chat->showMenuForRow(4);
  EXPECT_EQ(menuTitles(), (std::vector<std::string>{"删除", "保存"}));
  chat->showMenuForRow(6);
  EXPECT_EQ(menuTitles(), (std::vector<std::string>{"删除"}));

  // The picture was the only message under its time row: both go.
  ASSERT_TRUE(app().shared<EditMenu>().choose("删除"));
  settle();
  EXPECT_EQ(rows(), (std::vector<std::string>{"time", "甲", "乙", "time", "#3"}));
  // One of two under a time row: the time row stays.
  chat->showMenuForRow(1);
  app().shared<EditMenu>().choose("删除");
  settle();
  EXPECT_EQ(rows(), (std::vector<std::string>{"time", "乙", "time", "#3"}));
  // Two deletions were made and two messages removed from the client; the time row that went with
  // the picture isn't a message and causes no call.
  EXPECT_EQ(calls("removeMessage").size(), 2u);
  // Deleted messages do not come back when the rows are rebuilt.
  chat->reloadData();
  EXPECT_EQ(rows(), (std::vector<std::string>{"time", "乙", "time", "#3"}));
}

TEST_F(ConversationInteractionsTest, CopyTakesTheFirstMessageRowsText) {
  storeAndOpen({text("peer", "第一条", nowMs() - dayMs)});
  chat->showMenuForRow(1);
  ASSERT_TRUE(app().shared<EditMenu>().choose("复制"));
  EXPECT_EQ(devices.pasteboard.string(), "第一条");
  // The menu forgets its row once an entry is chosen, so a later choice can't act on an old index.
  EXPECT_FALSE(chat->menuIndex());
}

TEST_F(ConversationInteractionsTest, RecordingOutcomes) {
  openChat(false, peerRecord());
  // The overlay belongs to the tool bar, so this reference is good only while the chat is alive.
  DXRecordView& overlay = *chat->chatToolBar()->recordView();
  // Sent.
  chat->didStartRecordingVoiceAction(overlay);
  EXPECT_EQ(overlay.superview(), chat->view().get());
  chat->didFinishRecoingVoiceAction(overlay);
  settle();
  // One start and one finish send the voice without a further step, and it appears as a row of
  // type 5.
  ASSERT_EQ(calls("sendMessage").size(), 1u);
  EXPECT_EQ(rows().back(), "#5");
  // Stopped before it started: 1032.
  chat->didFinishRecoingVoiceAction(overlay);
  // No recording is running at this point, so the finish produces a hint of its own and sends
  // nothing new to wait for.
  settle();
  EXPECT_EQ(hint(), "记录尚未开始");
  // Too short.
  chat->didStartRecordingVoiceAction(overlay);
  // Set after the start, so it is the stop that fails.
  im->failNext("stopRecording", ImError::make(ImErrorCode::recordingTooShort, "short"));
  chat->didFinishRecoingVoiceAction(overlay);
  settle();
  EXPECT_EQ(hint(), "录音时间太短");
}

TEST_F(ConversationInteractionsTest, RecordingWaitsForThePermission) {
  openChat(false, peerRecord());
  DXRecordView& overlay = *chat->chatToolBar()->recordView();
  // Taken off first, so that a null superview afterwards proves the refused start didn't put it
  // up.
  overlay.removeFromSuperview();
  devices.audioSession.permission = false;
  chat->didStartRecordingVoiceAction(overlay);
  EXPECT_TRUE(calls("startRecording").empty()) << "refused";
  EXPECT_EQ(overlay.superview(), nullptr);

  // From here the prompt stays open until answerPrompt, which separates asking from answering.
  devices.audioSession.answersAtOnce = false;
  chat->didStartRecordingVoiceAction(overlay);
  EXPECT_TRUE(calls("startRecording").empty()) << "nothing records while the first prompt is open";
  devices.audioSession.answerPrompt(true);
  chat->didStartRecordingVoiceAction(overlay);
  // One start in all: the press made during the prompt isn't made up for, and the press after the
  // grant records.
  EXPECT_EQ(calls("startRecording").size(), 1u);
}

TEST_F(ConversationInteractionsTest, APermissionAnsweredAfterTheChatClosedReachesNothing) {
  openChat(false, peerRecord());
  DXRecordView& overlay = *chat->chatToolBar()->recordView();
  // Keeps the overlay alive past the chat, so the late answer is tested against a screen that is
  // gone while its overlay still exists.
  const std::shared_ptr<View> keptOverlay = overlay.shared();
  overlay.removeFromSuperview();
  devices.audioSession.answersAtOnce = false;
  chat->didStartRecordingVoiceAction(overlay);
  // Another chat takes the screen; the first one is gone.
  std::weak_ptr<ChatViewController> gone = chat;
  screen.open(std::make_shared<ChatViewController>(app(), "other", false));
  // The fixture holds the last known reference once the other chat has taken the stack. settle()
  // copes with the null.
  chat.reset();
  settle();
  // Needed for the test to mean anything: if the open prompt kept the chat alive, the answer would
  // reach a living screen.
  ASSERT_TRUE(gone.expired());
  devices.audioSession.answerPrompt(true);
  settle();
  EXPECT_TRUE(calls("startRecording").empty());
}

TEST_F(ConversationInteractionsTest, AnInterruptionCancelsTheRecordingEverywhere) {
  openChat(false, peerRecord());
  DXRecordView& overlay = *chat->chatToolBar()->recordView();
  chat->didStartRecordingVoiceAction(overlay);
  // Arrives through the device delegate, as the phone would report it, and not through a handler
  // of the record view.
  im->raiseDevice([](ImDeviceDelegate& d) { d.didInterruptRecording(); });
  settle();
  EXPECT_EQ(overlay.superview(), nullptr);
  EXPECT_EQ(calls("cancelRecording").size(), 1u);
}

// The scheme is compared without regard to case, so "HTTPS" opens, and the address reaches the web
// page exactly as given, with its space. Other schemes leave the chat's own stack in front.
TEST_F(ConversationInteractionsTest, LinksOpenOnlyWithHttpOrHttps) {
  struct Case {
    std::string url;
    bool opens;
  } cases[] = {{"http://qzv.example/run", true},
               {"HTTPS://qzv.example/a b", true},
               {"javascript:alert(1)", false},
               {"file:///etc/passwd", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    openChat(false, peerRecord());
    event(chatevents::textUrlTap, {{chatevents::urlKey, c.url}});
    screen.advance(1);
    BoardStack* front = screen.frontStack();
    EXPECT_EQ(front != &screen.stack(), c.opens);
    // The EXPECT above doesn't stop the test, so a missing or unchanged stack has to be ruled out
    // before its top is read.
    if (front && front != &screen.stack()) {
      auto* web = dynamic_cast<ChatWebBoard_iPhone*>(front->top());
      ASSERT_NE(web, nullptr);
      EXPECT_EQ(web->url(), c.url);
      // Takes the web page away again, so that the next address starts with the chat's stack in
      // front.
      front->dismiss(false);
    }
  }
}

}  // namespace
}  // namespace qzv::test
